/*
 * Turns a run of drawing commands into an SVG, a PNG or a record held in memory. Begin opens the
 * output files and starts the SVG painter; fills, lines, borders and texts then become records
 * that go first to whichever painters are live and next, while Recording() holds, into the kept
 * drawing. Once the kept bytes pass the budget they are replayed onto a PNG image, which is
 * painted live from there on. End closes the painters, renders a PNG that was only recorded, and
 * commits the files. Begin must come first, because it sets up the border stroker and the preamble
 * that painting relies on.
 */
#include "export/picture/picture_drawing.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <optional>
#include <atomic>
#include <thread>
#include <vector>
#include <cmath>
#include <memory>

#include "export/picture/gui_application.h"
#include "export/picture/picture_painter.h"
#include "export/picture/png_file.h"
#include "export/picture/recorded_drawing.h"
#include "platform/atomic_output_file.h"

namespace gridwright::picture {
namespace {

constexpr int kRowsPerBand = 256;

// Rewraps a file error so that Begin and End throw the one type their callers expect, with the
// path and the reason in the message.
[[noreturn]] void Fail(const char* what, const platform::OutputFileError& e) {
  throw PictureWriteError(std::string(what) + e.target().string() + " (" + e.reason() + ")");
}

}  // namespace

// The tightest of three limits wins. An area of 1000 x 20000 at width 1600 asks for 1.6, the side
// limit allows 16384 / 20000 = 0.8192 and the pixel limit about 1.58, so the image is 819 x 16384.
// An empty area gives 1, which avoids dividing by zero.
double PngScale(double areaWidth, double areaHeight, int requestedWidth) {
  if (areaWidth <= 0 || areaHeight <= 0) return 1;
  double scale = std::max(requestedWidth, 1) / areaWidth;
  scale = std::min({scale, kMaxPngSide / areaWidth, kMaxPngSide / areaHeight});
  scale = std::min(scale, std::sqrt(kMaxPngPixels / (areaWidth * areaHeight)));
  return scale;
}

// Returns a null image when one of this size cannot be made; End turns that into an error.
QImage RenderImage(const RecordedDrawing& drawing, int requestedWidth) {
  EnsureGuiApplication();
  const QRectF area = PictureArea(drawing);
  const double scale = PngScale(area.width(), area.height(), requestedWidth);
  // A very narrow area can round to 0 pixels, and an image needs at least one on each side.
  const int width = std::max(1, static_cast<int>(std::lround(area.width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(area.height() * scale)));
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Bands of rows painted side by side, each into its own rows of the one image.
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  // Rounded up, so 600 rows make 3 bands, the last of 88 rows.
  const int bandCount = std::max(1, (height + kRowsPerBand - 1) / kRowsPerBand);
  // What each band has to paint, sorted out in one pass: everything whose ink can reach it.
  std::vector<PaintSubset> bands(static_cast<std::size_t>(bandCount));
  // Lists an item in every band its vertical extent touches, so ink crossing a border is painted
  // by both neighbours. With scale 2 and the area's top at -5, an item from 120 to 130 covers rows
  // 250 to 270 and lands in bands 0 and 1. Bands outside the image are cut off by the loop's
  // bounds.
  auto bandsOf = [&](double top, double bottom, auto&& add) {
    const auto first = static_cast<int>(std::floor((top - area.top()) * scale / kRowsPerBand));
    const auto last = static_cast<int>(std::floor((bottom - area.top()) * scale / kRowsPerBand));
    for (int b = std::max(first, 0); b <= std::min(last, bandCount - 1); ++b) add(bands[static_cast<std::size_t>(b)]);
  };
  for (std::uint32_t i = 0; i < drawing.fills.size(); ++i) {
    const engine::CellFill& f = drawing.fills[i];
    bandsOf(f.top, f.bottom, [i](PaintSubset& b) { b.fills.push_back(i); });
  }
  for (std::uint32_t i = 0; i < drawing.lines.size(); ++i) {
    const RecordedLine& l = drawing.lines[i];
    // A level line has no height of its own; the extra unit on both sides leaves room for the
    // pen's width.
    bandsOf(std::min(l.y1, l.y2) - 1.0, std::max(l.y1, l.y2) + 1.0, [i](PaintSubset& b) { b.lines.push_back(i); });
  }
  for (std::uint32_t i = 0; i < drawing.texts.size(); ++i) {
    const RecordedText& t = drawing.texts[i];
    const double reach = TextReach(t);
    bandsOf(t.y - reach, t.y + reach, [i](PaintSubset& b) { b.texts.push_back(i); });
  }
  // Hands out band numbers, each to one thread only, so threads with light bands go on to take
  // more.
  std::atomic<int> next{0};
  auto paintBands = [&] {
    for (int band; (band = next.fetch_add(1)) < bandCount;) {
      const int top = band * kRowsPerBand;
      const int rows = std::min(kRowsPerBand, height - top);
      // Wraps the band's rows in place without copying. Each thread has its own QImage and
      // QPainter, and the rows of two bands never overlap, so no lock is needed.
      QImage view(bits + top * stride, width, rows, stride, QImage::Format_RGB32);
      QPainter painter(&view);
      // The last transform set applies first to a point. With scale 2 and the area's top at -5, y
      // = 200 becomes 205, then 410, then row 154 of band 1.
      painter.translate(0, -top);
      painter.scale(scale, scale);
      painter.translate(-area.topLeft());
      // The band's rows in drawing units. PaintDrawing fills this rectangle with white first,
      // which matters because a new QImage's pixels are uninitialised.
      const QRectF visible(QPointF(area.left(), area.top() + top / scale),
                           QPointF(area.right(), area.top() + (top + rows) / scale));
      PaintDrawing(painter, drawing, visible, bands[static_cast<std::size_t>(band)]);
      bands[static_cast<std::size_t>(band)] = PaintSubset{};
    }
  };
  // hardware_concurrency may report 0, hence the lower bound. The calling thread paints too, so
  // one fewer is started.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(bandCount, 16));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(paintBands);
  paintBands();
  // The workers use this function's locals by reference and must finish before it returns.
  for (auto& w : workers) w.join();
  return image;
}

struct PictureDrawing::State {
  PictureOptions options;
  // Created at Begin, so that a folder that cannot take the files stops the run before its
  // long part; committed at End, discarded when the run stops early.
  std::optional<platform::AtomicOutputFile> svgFile, pngFile;
  // The preamble and the layers; the commands too when no file is asked for (a preview).
  RecordedDrawing drawing;
  // Index into drawing.layers, copied into each line and text as it is added.
  int layer = 0;
  std::optional<exporting::BorderStroker> stroker;
  // With files, every command is painted as it comes: the writer holds the pictures, not the
  // drawing.
  QImage image;
  // Painters are declared after what they paint on. Members are destroyed in reverse order, so a
  // run dropped halfway loses its painters before the image, buffer or generator beneath them.
  std::unique_ptr<QPainter> imagePainter;
  std::unique_ptr<PicturePainter> imagePaint;
  QByteArray svgBytes;
  std::unique_ptr<QBuffer> svgBuffer;
  std::unique_ptr<QSvgGenerator> svgGenerator;
  std::unique_ptr<QPainter> svgPainter;
  std::unique_ptr<PicturePainter> svgPaint;
  bool begun = false;
  bool ended = false;
  bool failed = false;

  // The PNG's commands are kept while they are few, for painting in bands on all cores at the
  // end; past the budget the PNG is painted as the drawing comes, so that a long sheet costs
  // the picture's memory and not its drawing's.
  std::size_t recordedBytes = 0;
  bool pngStarted = false;  // tried once: an image that cannot be made keeps the drawing

  // True with no files, or while a wanted PNG has no live painter; an SVG alone keeps nothing. If
  // the PNG's image could not be made, recording goes on and End tries again.
  bool Recording() const { return !svgFile && !pngFile ? true : pngFile.has_value() && !imagePaint; }

  template <typename Paint>
  void Each(Paint paint) {
    if (imagePaint) paint(*imagePaint);
    if (svgPaint) paint(*svgPaint);
  }

  // Call only after the command is in the drawing and has been offered to the painters. Crossing
  // the budget replays the whole record, the newest command included; offering it to the painters
  // afterwards would paint it twice.
  void Recorded(std::size_t bytes) {
    recordedBytes += bytes;
    if (pngFile && !pngStarted && recordedBytes > options.recordBudget) PaintPngFromHere();
  }

  // Paints what was kept onto the PNG's image (fills, lines and texts come in that order in a
  // run) and paints the rest as it comes.
  void PaintPngFromHere() {
    pngStarted = true;
    StartPng();
    if (!imagePaint) return;
    for (const auto& f : drawing.fills) imagePaint->Fill(f);
    for (const auto& l : drawing.lines) imagePaint->Line(l);
    for (const auto& t : drawing.texts) imagePaint->Text(t);
    // Only the commands go; the preamble and layers stay, as the live painter still looks up
    // colours and fonts in them.
    drawing.fills = {};
    drawing.lines = {};
    drawing.texts = {};
  }

  // Fixes the image's area and scale for the rest of the run. On failure imagePaint stays null,
  // which is what callers test.
  void StartPng() {
    EnsureGuiApplication();
    const QRectF area = PictureArea(drawing);  // the sheet and its margin (and what was kept)
    {
      const double scale = PngScale(area.width(), area.height(), options.pngWidth);
      const int width = std::max(1, static_cast<int>(std::lround(area.width() * scale)));
      const int height = std::max(1, static_cast<int>(std::lround(area.height() * scale)));
      image = QImage(width, height, QImage::Format_RGB32);
      if (!image.isNull()) {
        image.fill(Qt::white);
        imagePainter = std::make_unique<QPainter>(&image);
        imagePainter->scale(scale, scale);
        imagePainter->translate(-area.topLeft());
        imagePaint = std::make_unique<PicturePainter>(*imagePainter, drawing);
      }
    }
  }

  // Needs the preamble in place, since the area and the title come from it. If the painter cannot
  // begin, svgPaint stays null and End reports it.
  void StartSvg() {
    EnsureGuiApplication();
    const QRectF area = PictureArea(drawing);  // the sheet and its margin
    {
      svgBuffer = std::make_unique<QBuffer>(&svgBytes);
      svgBuffer->open(QIODevice::WriteOnly);
      svgGenerator = std::make_unique<QSvgGenerator>();
      svgGenerator->setOutputDevice(svgBuffer.get());
      svgGenerator->setResolution(72);  // one drawing unit is one point, as on the sheet
      svgGenerator->setSize(
          QSize(static_cast<int>(std::ceil(area.width())), static_cast<int>(std::ceil(area.height()))));
      // The view box maps drawing coordinates to the page, so this painter needs no translation or
      // scale of its own, unlike the PNG's.
      svgGenerator->setViewBox(area);
      svgGenerator->setTitle(QString::fromStdString(drawing.preamble.textLayer + " / " + drawing.preamble.lineLayer));
      svgPainter = std::make_unique<QPainter>();
      if (svgPainter->begin(svgGenerator.get())) {
        svgPainter->setRenderHint(QPainter::Antialiasing);
        svgPainter->fillRect(area, Qt::white);
        svgPaint = std::make_unique<PicturePainter>(*svgPainter, drawing);
      }
    }
  }

  // Takes things down from the top: the wrappers that refer to a painter, the painter, then its
  // device. Ending the SVG painter completes the document in svgBytes, which outlives the buffer,
  // as the image outlives its painter. Does nothing where nothing was started.
  void StopPainting() {
    imagePaint.reset();
    if (imagePainter) imagePainter->end();
    imagePainter.reset();
    svgPaint.reset();
    if (svgPainter && svgPainter->isActive()) svgPainter->end();
    svgPainter.reset();
    svgGenerator.reset();
    svgBuffer.reset();
  }

  void AddFill(const engine::CellFill& fill) {
    Each([&fill](PicturePainter& p) { p.Fill(fill); });
    if (Recording()) {
      drawing.fills.push_back(fill);
      Recorded(sizeof fill);
    }
  }
  void AddLine(const RecordedLine& line) {
    Each([&line](PicturePainter& p) { p.Line(line); });
    if (Recording()) {
      drawing.lines.push_back(line);
      Recorded(sizeof line);
    }
  }
  void AddText(RecordedText text) {
    Each([&text](PicturePainter& p) { p.Text(text); });
    if (Recording()) {
      // Counts the strings' storage besides the record itself, and must do so before the move
      // below empties them.
      const std::size_t bytes = sizeof text + text.text.capacity() + text.justification.capacity() +
                                text.style.capacity() + text.lineSpacingFactor.capacity();
      drawing.texts.push_back(std::move(text));
      Recorded(bytes);
    }
  }
};

PictureDrawing::PictureDrawing(PictureOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

PictureDrawing::~PictureDrawing() = default;  // uncommitted files are discarded

void PictureDrawing::Begin(const engine::DrawingPreamble& preamble) {
  State& s = *state_;
  try {
    // Drops files still open from an earlier, unfinished run before new ones are created.
    s.svgFile.reset();
    s.pngFile.reset();
    if (!s.options.svgPath.empty()) s.svgFile.emplace(s.options.svgPath);
    if (!s.options.pngPath.empty()) s.pngFile.emplace(s.options.pngPath);
  } catch (const platform::OutputFileError& e) {
    s.failed = true;
    Fail("画像ファイルを作成できません: ", e);
  }
  s.begun = true;
  s.ended = false;
  s.drawing = RecordedDrawing{};
  s.drawing.preamble = preamble;
  s.layer = 0;
  s.StopPainting();
  s.recordedBytes = 0;
  s.pngStarted = false;
  // Only the SVG starts here; the PNG waits for the budget or for End.
  if (s.svgFile) s.StartSvg();
  s.stroker.emplace(preamble.scale);
}

void PictureDrawing::SwitchLayer(std::string_view layer) {
  if (layer.empty()) return;  // an empty answer keeps the current layer
  auto& layers = state_->drawing.layers;
  const auto it = std::find(layers.begin(), layers.end(), layer);
  // For a new name the search stops at the end, whose distance is the index the name gets when
  // appended: with two layers known, a third gets 2. Taken before the append, which may invalidate
  // the iterator.
  state_->layer = static_cast<int>(it - layers.begin());
  if (it == layers.end()) layers.emplace_back(layer);
}

void PictureDrawing::Line(float x1, float y1, float x2, float y2) {
  state_->AddLine({x1, y1, x2, y2, state_->layer, {}});
}

void PictureDrawing::Border(const engine::BorderLine& line) {
  State& s = *state_;
  // One border line may yield several strokes, each stored as an ordinary line with its own style.
  s.stroker->Stroke(line, [&s](const exporting::Stroke& k) {
    s.AddLine({k.x1, k.y1, k.x2, k.y2, s.layer, k.style});
  });
}

bool PictureDrawing::WantsFills() const { return state_->options.fills; }

void PictureDrawing::Fill(const engine::CellFill& fill) { state_->AddFill(fill); }

void PictureDrawing::Text(const engine::MultilineText& t) {
  state_->AddText(
      {true, t.x, t.y, t.height, t.width, t.angle, t.justification, t.style, t.lineSpacingFactor, t.text, state_->layer});
}

void PictureDrawing::Text(const engine::SingleLineText& t) {
  // Shares the multiline record: the flag is false, the width 0 means no wrapping, and the line
  // spacing is left empty.
  state_->AddText({false, t.x, t.y, t.height, 0, t.angle, t.justification, t.style, {}, t.text, state_->layer});
}

void PictureDrawing::End() {
  State& s = *state_;
  if (!s.begun || s.ended) return;
  // Set before any work, so a second call does nothing, even after a failure.
  s.ended = true;
  EnsureGuiApplication();
  try {
    // Noted before StopPainting, which clears both pointers.
    const bool svgPainted = s.svgPaint != nullptr;
    const bool pngLive = s.imagePaint != nullptr;
    s.StopPainting();
    if (s.svgFile) {
      if (!svgPainted || s.svgBytes.isEmpty())
        throw platform::OutputFileError(s.options.svgPath, 0, "the SVG could not be painted");
      s.svgFile->Write(std::string_view(s.svgBytes.constData(), static_cast<std::size_t>(s.svgBytes.size())));
      s.svgBytes.clear();
      // Committed before the PNG is attempted, so a PNG that fails does not hold the SVG back.
      s.svgFile->Commit();
      s.svgFile.reset();
    }
    if (s.pngFile) {
      // A drawing kept whole is painted now in bands on all cores.
      if (!pngLive) s.image = RenderImage(s.drawing, s.options.pngWidth);
      // A null image and a failed encoding both end up as an empty result and the same error.
      const std::optional<std::string> png = s.image.isNull() ? std::nullopt : EncodePng(s.image);
      s.image = QImage();
      if (!png) throw platform::OutputFileError(s.options.pngPath, 0, "the image is too large to be painted");
      s.pngFile->Write(*png);
      s.pngFile->Commit();
      s.pngFile.reset();
    }
  } catch (const platform::OutputFileError& e) {
    s.failed = true;
    // Lets go of files not yet committed before Fail throws.
    s.svgFile.reset();
    s.pngFile.reset();
    Fail("画像ファイルを書き込めません: ", e);
  }
}

bool PictureDrawing::failed() const { return state_->failed; }

// Refers to the live state, so the next Begin replaces its contents. It holds no commands for an
// SVG alone or once the PNG is painted live.
const RecordedDrawing& PictureDrawing::recorded() const { return state_->drawing; }

}  // namespace gridwright::picture
