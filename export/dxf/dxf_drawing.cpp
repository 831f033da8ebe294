#include "export/dxf/dxf_drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <optional>

#include "engine/aci_colour.h"
#include "export/common/border_strokes.h"
#include "export/dxf/dxf_document_frame.h"
#include "export/dxf/dxf_group_writer.h"
#include "export/dxf/dxf_text_codes.h"
#include "platform/atomic_output_file.h"

namespace gridwright::dxf {
namespace {

// Longest piece of a text in one group, as AutoCAD writes MTEXT.
constexpr std::size_t kTextChunk = 250;
// The entities go to the file in pieces of about this size.
constexpr std::size_t kFlushSize = 1 << 20;

// Symbol-table names compare without regard to the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The spelling the table holds for `name`, adding it when it is new.
const std::string& InternName(std::vector<std::string>& names, std::string name) {
  for (const auto& known : names)
    if (SameName(known, name)) return known;
  names.push_back(std::move(name));
  return names.back();
}

// The font file and extended data of a Japanese Windows font, so that AutoCAD and DWG
// TrueView find it by its family and file; another font keeps its name as the file.
DxfTextStyle StyleOnFont(std::string name, const std::string& font) {
  const bool vertical = !font.empty() && font[0] == '@';
  const std::string family = vertical ? font.substr(1) : font;
  const bool mincho = family.find("明朝") != std::string::npos || family.find("Mincho") != std::string::npos;
  std::string file = family.find("メイリオ") != std::string::npos ? "meiryo.ttc"
                     : mincho                                     ? "msmincho.ttc"
                     : family.find("ゴシック") != std::string::npos ||
                             family.find("Gothic") != std::string::npos
                         ? "msgothic.ttc"
                         : EncodeGroupName(family);
  // The character set (Shift-JIS 128) in the second byte, variable pitch and the roman or
  // swiss family in the first.
  const int pitchAndFamily = (128 << 8) | 0x02 | (mincho ? 0x10 : 0x20);
  return {std::move(name), std::move(file), EncodeGroupName(font), pitchAndFamily};
}

std::vector<DxfLinetype> SheetLinetypes(float scale) {
  std::vector<DxfLinetype> types;
  for (const exporting::StrokePattern pattern : exporting::kDashedPatterns) {
    DxfLinetype type{std::string(exporting::PatternName(pattern)), "Sheet border", {}};
    for (const float pixels : exporting::PatternPixels(pattern))
      type.elements.push_back(static_cast<double>(pixels * exporting::kPointsPerPixel * scale));
    types.push_back(std::move(type));
  }
  return types;
}

// DXF line weights in hundredths of a millimetre for the sheet's weights.
int LineWeight(exporting::StrokeWeight weight) {
  switch (weight) {
    case exporting::StrokeWeight::Hair: return 9;
    case exporting::StrokeWeight::Thin: return 18;
    case exporting::StrokeWeight::Medium: return 35;
    case exporting::StrokeWeight::Thick: return 53;
  }
  return 18;
}

}  // namespace

struct DxfDrawing::State {
  DxfOptions options;
  std::optional<platform::AtomicOutputFile> file;
  std::string buffer;
  DxfGroupWriter writer;
  DxfFrame frame;
  std::size_t handleSeedAt = 0;  // offset of the $HANDSEED value in the file
  std::string layer = "0";       // current layer, as the file spells it
  std::string fillLayer;
  std::string horizontalStyle, verticalStyle;  // the preamble's names (UTF-8) ...
  std::string horizontalName, verticalName;    // ... and the file's
  std::optional<exporting::BorderStroker> stroker;
  std::unique_ptr<exporting::LayoutMetrics> horizontalMetrics, verticalMetrics;  // the plain profile's
  bool failed = false;

  // A text of the plain profile: each run of one look its own TEXT on its base line, placed
  // by the shared layout; underlines and overlines as LINEs along their runs.
  void PlainText(bool multiline, float x, float y, float height, float width, int angle, std::string_view justification,
                 const std::string& style, std::string_view spacing, std::string_view content) {
    const bool vertical = (style == verticalStyle && style != horizontalStyle) || (!style.empty() && style[0] == '@');
    exporting::LayoutMetrics& metrics = vertical ? *verticalMetrics : *horizontalMetrics;
    const auto runs = exporting::LayOutText({multiline, height, width, justification, spacing, content, vertical}, metrics);
    const double radians = angle * 3.14159265358979323846 / 180;
    const double cosA = std::cos(radians), sinA = std::sin(radians);
    // A point of the text's frame (along, below) in the file's coordinates.
    const auto at = [&](double along, double below) {
      return std::pair{x + along * cosA + below * sinA, -(y - along * sinA + below * cosA)};
    };
    const std::string& fileStyle = StyleName(style);
    for (const exporting::LaidRun& laid : runs) {
      const int colour = laid.run.colourIndex;
      const bool ownColour = colour != 0 && colour != 256;
      // Blanks carry no ink: a run is cut at its full-width blanks, which readers without the
      // glyph would draw as a mark, and each piece placed where the layout has it.
      std::string piece;
      double pieceStart = laid.x;
      double along = laid.x;
      std::string one;
      const auto emit = [&] {
        if (piece.find_first_not_of(' ') != std::string::npos) {
          const auto [px, py] = at(pieceStart, laid.baseline);
          EntityStart("TEXT", layer);
          if (ownColour) writer.dxfInt(62, colour);
          writer.dxfString(100, "AcDbText");
          writer.coord(10, px, py);
          writer.dxfReal(40, laid.height);
          writer.dxfString(1, EncodeGroupText(piece, false));
          writer.dxfReal(50, static_cast<double>(angle));
          writer.dxfString(7, fileStyle);
          writer.dxfString(100, "AcDbText");
        }
        piece.clear();
      };
      if (laid.run.text.find("\xE3\x80\x80") == std::string::npos) {  // no U+3000
        piece = laid.run.text;
        emit();
      } else {
        for (const char32_t c : exporting::CodePoints(laid.run.text)) {
          one.clear();
          exporting::AppendUtf8(one, c);
          const double advance = vertical && exporting::IsUpright(c) ? laid.em : metrics.Advance(one, laid.em);
          if (c == U'\u3000') {
            emit();
            pieceStart = along + advance;
          } else {
            piece += one;
          }
          along += advance;
        }
        emit();
      }
      if (laid.run.underline || laid.run.overline) {
        const double below = laid.run.underline ? laid.baseline + laid.height * exporting::kUnderlineDrop
                                                : laid.baseline - laid.height * exporting::kOverlineRise;
        const auto [x1, y1] = at(laid.x, below);
        const auto [x2, y2] = at(laid.x + laid.advance, below);
        EntityStart("LINE", layer);
        if (ownColour) writer.dxfInt(62, colour);
        writer.dxfString(100, "AcDbLine");
        writer.coord(10, x1, y1);
        writer.coord(11, x2, y2);
      }
      Flush(false);
    }
  }

  const std::string& StyleName(const std::string& style) const {
    if (style == verticalStyle && style != horizontalStyle) return verticalName;
    return horizontalName;  // the stages use no style the preamble does not name
  }

  void EntityStart(const char* type, const std::string& onLayer) {
    writer.entity(type);
    writer.dxfString(100, "AcDbEntity");
    writer.dxfString(8, onLayer);
  }

  void Flush(bool always) {
    if (!file || (!always && buffer.size() < kFlushSize)) return;
    try {
      file->Write(buffer);
    } catch (const platform::OutputFileError& e) {
      Fail(e);
    }
    buffer.clear();
  }

  [[noreturn]] void Fail(const platform::OutputFileError& e) {
    failed = true;
    file.reset();  // discards the temporary file
    throw DxfWriteError("DXF ファイルを書き込めません: " + e.target().string() + " (" + e.reason() + ")");
  }

  void Stroke(const exporting::Stroke& s) {
    EntityStart("LINE", layer);
    if (s.style.pattern != exporting::StrokePattern::Continuous)
      writer.dxfString(6, std::string(exporting::PatternName(s.style.pattern)));
    writer.dxfInt(370, LineWeight(s.style.weight));
    writer.dxfString(100, "AcDbLine");
    writer.coord(10, s.x1, -s.y1);
    writer.coord(11, s.x2, -s.y2);
    Flush(false);
  }
};

DxfDrawing::DxfDrawing(DxfOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

DxfDrawing::DxfDrawing(std::filesystem::path path) : state_(std::make_unique<State>()) {
  state_->options.path = std::move(path);
}

DxfDrawing::~DxfDrawing() = default;  // an uncommitted file is discarded

void DxfDrawing::Begin(const engine::DrawingPreamble& preamble) {
  State& s = *state_;
  // Open now, so that a folder that cannot take the file stops the run before its long part.
  try {
    s.file.emplace(s.options.path);
  } catch (const platform::OutputFileError& e) {
    s.failed = true;
    throw DxfWriteError("DXF ファイルを作成できません: " + e.target().string() + " (" + e.reason() + ")");
  }
  s.buffer.clear();
  s.writer.SetTarget(&s.buffer);

  // Every layer and style the stages use is known now: the tables come before the entities.
  s.frame = DxfFrame{};
  s.frame.layers.push_back("0");
  s.frame.currentLayer = InternName(s.frame.layers, EncodeGroupName(preamble.textLayer));
  InternName(s.frame.layers, EncodeGroupName(preamble.lineLayer));
  if (!preamble.alternateLineLayer.empty()) InternName(s.frame.layers, EncodeGroupName(preamble.alternateLineLayer));
  if (s.options.fills) s.fillLayer = InternName(s.frame.layers, EncodeGroupName(s.options.fillLayer));

  s.horizontalStyle = preamble.horizontalTextStyle;
  s.verticalStyle = preamble.verticalTextStyle;
  const bool readers = s.options.styleNames == DxfStyleNames::Readers;
  s.horizontalName = readers ? "kst32b" : EncodeGroupName(preamble.horizontalTextStyle);
  s.verticalName = readers ? "unicode" : EncodeGroupName(preamble.verticalTextStyle);
  s.frame.styles.push_back(StyleOnFont(s.horizontalName, preamble.font));
  if (!SameName(s.verticalName, s.horizontalName))
    s.frame.styles.push_back(StyleOnFont(s.verticalName, "@" + preamble.font));
  else
    s.frame.styles.front() = StyleOnFont(s.verticalName, "@" + preamble.font);  // "-style" redefines it
  s.frame.currentTextStyle = s.frame.styles.front().name;
  bool hasStandard = false;
  for (const auto& style : s.frame.styles) hasStandard = hasStandard || SameName(style.name, "Standard");
  if (!hasStandard) s.frame.styles.push_back({"Standard", "txt", "", 0});
  s.frame.linetypes = SheetLinetypes(preamble.scale);
  s.frame.sheetWidth = preamble.width;
  s.frame.sheetHeight = preamble.height;
  s.buffer = FrameHead(s.writer, s.frame, s.handleSeedAt);
  s.writer.SetTarget(&s.buffer);
  s.layer = s.frame.currentLayer;
  s.stroker.emplace(preamble.scale);
  if (s.options.profile == DxfProfile::Plain) {
    if (!s.options.layoutMetrics) throw std::logic_error("the plain DXF profile needs the layout's metrics");
    s.horizontalMetrics = s.options.layoutMetrics(preamble.font);
    s.verticalMetrics = s.options.layoutMetrics("@" + preamble.font);
  }
  s.Flush(true);
}

void DxfDrawing::SwitchLayer(std::string_view layer) {
  // An empty answer to "-LAYER S" leaves the current layer as it was.
  if (layer.empty()) return;
  state_->layer = InternName(state_->frame.layers, EncodeGroupName(layer));
}

void DxfDrawing::Line(float x1, float y1, float x2, float y2) {
  state_->Stroke({x1, y1, x2, y2, {}});
}

void DxfDrawing::Border(const engine::BorderLine& line) {
  State& s = *state_;
  s.stroker->Stroke(line, [&s](const exporting::Stroke& stroke) { s.Stroke(stroke); });
}

bool DxfDrawing::WantsFills() const { return state_->options.fills; }

void DxfDrawing::Fill(const engine::CellFill& fill) {
  State& s = *state_;
  const engine::Rgb rgb = engine::RgbOfColourNumber(fill.color);
  s.EntityStart("HATCH", s.fillLayer);
  s.writer.dxfInt(62, engine::NearestAciColour(rgb));
  s.writer.dxfInt(420, (rgb.red << 16) | (rgb.green << 8) | rgb.blue);
  s.writer.dxfString(100, "AcDbHatch");
  s.writer.dxfReal(10, 0.0);
  s.writer.dxfReal(20, 0.0);
  s.writer.dxfReal(30, 0.0);
  s.writer.dxfReal(210, 0.0);
  s.writer.dxfReal(220, 0.0);
  s.writer.dxfReal(230, 1.0);
  s.writer.dxfString(2, "SOLID");
  s.writer.dxfInt(70, 1);  // solid fill
  s.writer.dxfInt(71, 0);  // not associative
  s.writer.dxfInt(91, 1);  // one boundary: the rectangle as a closed polyline
  s.writer.dxfInt(92, 3);  // external, polyline
  s.writer.dxfInt(72, 0);
  s.writer.dxfInt(73, 1);
  s.writer.dxfInt(93, 4);
  s.writer.coord(10, fill.left, -fill.top);
  s.writer.coord(10, fill.right, -fill.top);
  s.writer.coord(10, fill.right, -fill.bottom);
  s.writer.coord(10, fill.left, -fill.bottom);
  s.writer.dxfInt(97, 0);
  s.writer.dxfInt(75, 0);  // normal hatch style
  s.writer.dxfInt(76, 1);  // predefined pattern
  s.writer.dxfInt(98, 0);
  s.Flush(false);
}

void DxfDrawing::Text(const engine::MultilineText& text) {
  State& s = *state_;
  if (s.options.profile == DxfProfile::Plain) {
    s.PlainText(true, text.x, text.y, text.height, text.width, text.angle, text.justification, text.style,
                text.lineSpacingFactor, text.text);
    return;
  }
  const std::string& style = s.StyleName(text.style);
  s.EntityStart("MTEXT", s.layer);
  s.writer.dxfString(100, "AcDbMText");
  s.writer.coord(10, text.x, -text.y);
  s.writer.dxfReal(40, text.height);
  s.writer.dxfReal(41, text.width);
  s.writer.dxfInt(71, MTextAttachmentPoint(text.justification));
  s.writer.dxfInt(72, 1);  // left to right
  const std::string content = EncodeGroupText(WithLowerCaseHeightFactors(text.text), true);
  const auto chunks = SplitIntoChunks(content, kTextChunk);
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) s.writer.Text(3, chunks[i]);
  s.writer.Text(1, chunks.back());
  s.writer.dxfString(7, style);
  s.writer.dxfReal(50, static_cast<double>(text.angle));
  s.writer.dxfInt(73, 1);  // "at least"
  s.writer.dxfReal(44, LineSpacingFactor(text.lineSpacingFactor));
  s.Flush(false);
}

void DxfDrawing::Text(const engine::SingleLineText& text) {
  State& s = *state_;
  if (s.options.profile == DxfProfile::Plain) {
    s.PlainText(false, text.x, text.y, text.height, 0, text.angle, text.justification, text.style, {}, text.text);
    return;
  }
  const std::string& style = s.StyleName(text.style);
  const TextAlignment alignment = TextAlignmentFor(text.justification);
  s.EntityStart("TEXT", s.layer);
  s.writer.dxfString(100, "AcDbText");
  // With a justification the second alignment point places the text; the first is the one
  // CAD programs work out again from it.
  s.writer.coord(10, text.x, -text.y);
  s.writer.dxfReal(40, text.height);
  s.writer.dxfString(1, EncodeGroupText(text.text, false));
  s.writer.dxfReal(50, static_cast<double>(text.angle));
  s.writer.dxfString(7, style);
  if (alignment.horizontal != 0) s.writer.dxfInt(72, alignment.horizontal);
  if (!alignment.IsDefault()) s.writer.coord(11, text.x, -text.y);
  s.writer.dxfString(100, "AcDbText");
  if (alignment.vertical != 0) s.writer.dxfInt(73, alignment.vertical);
  s.Flush(false);
}

void DxfDrawing::End() {
  State& s = *state_;
  if (!s.file) return;
  s.buffer += FrameTail(s.writer);
  s.Flush(true);
  try {
    // The handle seed, known only now, goes into the place the header kept for it.
    std::FILE* stream = s.file->stream();
    const std::string seed = HandleSeedText(s.writer.NextHandle());
    if (std::fflush(stream) != 0 || std::fseek(stream, static_cast<long>(s.handleSeedAt), SEEK_SET) != 0 ||
        std::fwrite(seed.data(), 1, seed.size(), stream) != seed.size() || std::fseek(stream, 0, SEEK_END) != 0) {
      // A target that cannot seek (a pipe) keeps the placeholder, which lies above every handle.
      std::clearerr(stream);
    }
    s.file->Commit();
    s.file.reset();
  } catch (const platform::OutputFileError& e) {
    s.Fail(e);
  }
}

bool DxfDrawing::failed() const { return state_->failed; }

}  // namespace gridwright::dxf
