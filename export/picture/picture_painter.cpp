#include "export/picture/picture_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <cmath>
#include <map>

#include "engine/aci_colour.h"
#include "export/common/mtext_format.h"
#include "export/common/text_layout.h"
#include "export/picture/gui_application.h"

namespace gridwright::picture {
namespace {

using engine::AciColour;
using engine::Rgb;

// Glyphs are laid out at this pixel size and scaled to the text's height, which keeps
// fractional heights exact.
constexpr double kLayoutSize = 100;
using exporting::IsUpright;
using exporting::kLinePitch;

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Lines and texts of further layers get colours of their own, so layers can be told apart.
QColor LayerColour(const RecordedDrawing& drawing, int layer) {
  const std::string& name = drawing.layers[static_cast<std::size_t>(layer)];
  if (name == drawing.preamble.lineLayer || name == drawing.preamble.textLayer || layer == 0)
    return Qt::black;
  static const QColor kOthers[] = {QColor(0, 90, 200), QColor(200, 60, 0), QColor(0, 140, 70)};
  return kOthers[static_cast<std::size_t>(layer) % 3];
}

// One font of the drawing at the layout size, with what placing it needs.
struct LaidFont {
  QFont font;
  QFontMetricsF metrics;
  // The font's own glyphs, for texts it covers: placed from its advances without a shaping
  // pass, which a sheet's plain Japanese and Latin texts do not need.
  QRawFont raw;
  explicit LaidFont(const QString& family) : font(family), metrics(font) {
    font.setPixelSize(static_cast<int>(kLayoutSize));
    font.setKerning(false);
    metrics = QFontMetricsF(font);
    raw = QRawFont::fromFont(font);
  }
};

// Heterogeneous look-up of UTF-8 characters.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The font's advances for the shared layout.
class QtMetrics final : public exporting::LayoutMetrics {
 public:
  explicit QtMetrics(const LaidFont& font) : font_(font) {}
  // The sum of the characters' advances (kerning is off), each asked of the font once: a
  // sheet's texts repeat few characters, and a font's layout call costs far more than a look-up.
  double Advance(std::string_view utf8, double em) override {
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      if (lead < 0x80) {
        width += Ascii(static_cast<char>(lead));
        ++i;
        continue;
      }
      std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
      length = std::min(length, utf8.size() - i);
      const std::string_view character = utf8.substr(i, length);
      auto found = others_.find(character);
      if (found == others_.end())
        found = others_.emplace(std::string(character), Measure(character)).first;
      width += found->second;
      i += length;
    }
    return width / kLayoutSize * em;
  }
  double DescentRatio() override { return font_.metrics.descent() / kLayoutSize; }

 private:
  double Measure(std::string_view character) const {
    return font_.metrics.horizontalAdvance(QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
  }
  double Ascii(char c) {
    double& known = ascii_[static_cast<unsigned char>(c)];
    if (known < 0) known = Measure(std::string_view(&c, 1));
    return known;
  }

  const LaidFont& font_;
  std::array<double, 128> ascii_ = MakeUnknown();
  std::unordered_map<std::string, double, StringHash, std::equal_to<>> others_;
  static std::array<double, 128> MakeUnknown() {
    std::array<double, 128> a{};
    a.fill(-1);
    return a;
  }
};

// The same metrics owning their font, for a writer that lays texts out without painting them.
class OwnedQtMetrics final : public exporting::LayoutMetrics {
 public:
  explicit OwnedQtMetrics(const QString& family) : font_(family), metrics_(font_) {}
  double Advance(std::string_view utf8, double em) override { return metrics_.Advance(utf8, em); }
  double DescentRatio() override { return metrics_.DescentRatio(); }

 private:
  LaidFont font_;
  QtMetrics metrics_;
};

class TextPainter {
 public:
  TextPainter(QPainter& painter, const RecordedDrawing& drawing)
      : p_(painter),
        drawing_(drawing),
        base_(painter.worldTransform()),
        // An SVG keeps texts as text; glyph runs would become outlines there.
        glyphRuns_(painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster) {}

  // Another painter changed the pen.
  void ForgetPen() { havePen_ = false; }

  void Paint(const RecordedText& text) {
    if (text.height <= 0) return;
    const Style& look = StyleOf(text.style);
    const LaidFont& font = *look.font;
    QtMetrics metrics(font);
    const std::vector<exporting::LaidRun> runs = exporting::LayOutText(
        {text.multiline, text.height, text.width, text.justification, text.lineSpacingFactor, text.text, look.vertical},
        metrics);
    const QColor layerColour = LayerColour(drawing_, text.layer);
    QTransform frame = base_;
    frame.translate(text.x, text.y);
    frame.rotate(-text.angle);
    for (const exporting::LaidRun& run : runs) PaintRun(frame, run, font, look.vertical, layerColour);
    p_.setWorldTransform(base_);
  }

 private:
  struct Style {
    const LaidFont* font = nullptr;
    bool vertical = false;
  };
  struct Measured {
    QString text;
    QGlyphRun glyphs;  // empty: drawn as text, with the font's fallbacks
  };

  const Style& StyleOf(const std::string& style) {
    if (auto it = styles_.find(style); it != styles_.end()) return it->second;
    const auto& pre = drawing_.preamble;
    std::string font = pre.font;
    if (style == pre.verticalTextStyle && style != pre.horizontalTextStyle) font = "@" + pre.font;
    const QString family = QString::fromStdString(font);
    auto f = fonts_.find(family);
    if (f == fonts_.end()) f = fonts_.emplace(family, LaidFont(ResolveFontFamily(family))).first;
    const bool vertical = (!font.empty() && font[0] == '@') || (!style.empty() && style[0] == '@');
    return styles_.emplace(style, Style{&f->second, vertical}).first->second;
  }

  // Advance of one character at em size `em`.
  static double Advance(const LaidFont& font, char32_t c, double em, bool vertical) {
    if (vertical && IsUpright(c)) return em;
    const QString s = QString::fromUcs4(&c, 1);
    return font.metrics.horizontalAdvance(s) / kLayoutSize * em;
  }

  // The run's glyphs in the font, placed from their advances, for a horizontal text the font
  // covers (without a shaping pass, which a sheet's plain Japanese and Latin texts do not need).
  static Measured Glyphs(const std::string& text, const LaidFont& font, bool vertical, bool glyphRuns) {
    Measured m{QString::fromStdString(text), {}};
    if (vertical || !glyphRuns || !font.raw.isValid()) return m;
    const QList<quint32> indexes = font.raw.glyphIndexesForString(m.text);
    if (indexes.isEmpty() || indexes.contains(0u)) return m;
    const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(indexes);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    double width = 0;
    for (const QPointF& a : advances) {
      positions.push_back(QPointF(width, 0));
      width += a.x();
    }
    m.glyphs.setRawFont(font.raw);
    m.glyphs.setGlyphIndexes(indexes);
    m.glyphs.setPositions(positions);
    return m;
  }

  void Use(const QColor& colour, const LaidFont& font) {
    if (!havePen_ || colour != penColour_) {
      p_.setPen(colour);
      penColour_ = colour;
      havePen_ = true;
    }
    if (currentFont_ != &font) {
      p_.setFont(font.font);
      currentFont_ = &font;
    }
  }

  void PaintRun(const QTransform& frame, const exporting::LaidRun& laid, const LaidFont& font, bool vertical,
                const QColor& layerColour) {
    const exporting::TextRun& run = laid.run;
    const double runEm = laid.em;
    const double runHeight = laid.height;
    const double runBaseline = laid.baseline;
    double x = laid.x;
    const QColor colour = (run.colourIndex == 0 || run.colourIndex == 256 || run.colourIndex == 7)
                              ? layerColour
                              : ToQColor(AciColour(run.colourIndex));
    const double scale = runEm / kLayoutSize;
    const double start = x;
    Use(colour, font);
    const Measured measured = Glyphs(run.text, font, vertical, glyphRuns_);
    if (!vertical) {
      QTransform t = frame;
      t.translate(x, runBaseline);
      t.scale(scale, scale);
      p_.setWorldTransform(t);
      if (!measured.glyphs.isEmpty())
        p_.drawGlyphRun(QPointF(0, 0), measured.glyphs);
      else
        p_.drawText(QPointF(0, 0), measured.text);
      x += laid.advance;
    } else {
      for (const char32_t c : measured.text.toUcs4()) {
        const QString glyph = QString::fromUcs4(&c, 1);
        const double advance = Advance(font, c, runEm, true);
        QTransform t = frame;
        if (IsUpright(c)) {
          // Upright in a column: turned back against the text's rotation about the
          // centre of its square.
          t.translate(x + advance / 2, runBaseline - runHeight / 2);
          t.rotate(-90);
          t.scale(scale, scale);
          p_.setWorldTransform(t);
          const double glyphWidth = font.metrics.horizontalAdvance(glyph);
          const double middle = (font.metrics.ascent() - font.metrics.descent()) / 2;
          p_.drawText(QPointF(-glyphWidth / 2, middle), glyph);
        } else {
          t.translate(x, runBaseline);
          t.scale(scale, scale);
          p_.setWorldTransform(t);
          p_.drawText(QPointF(0, 0), glyph);
        }
        x += advance;
      }
    }
    if (run.underline || run.overline) {
      p_.setWorldTransform(frame);
      QPen pen(colour);
      pen.setWidthF(std::max(runHeight * 0.07, 0.1));
      p_.setPen(pen);
      havePen_ = false;
      // Under a horizontal text; over a column's glyphs, which is to their right.
      const double y = run.underline ? runBaseline + runHeight * exporting::kUnderlineDrop
                                     : runBaseline - runHeight * exporting::kOverlineRise;
      p_.drawLine(QPointF(start, y), QPointF(x, y));
    }
  }

  QPainter& p_;
  const RecordedDrawing& drawing_;
  const QTransform base_;
  const bool glyphRuns_;
  std::map<QString, LaidFont> fonts_;
  std::map<std::string, Style> styles_;
  const LaidFont* currentFont_ = nullptr;
  QColor penColour_;
  bool havePen_ = false;
};

}  // namespace

// A horizontal text spans its lines; a turned or wrapped one may reach as far as all its
// characters.
double TextReach(const RecordedText& text) {
  const double lines = 1 + static_cast<double>(std::count(text.text.begin(), text.text.end(), '\n'));
  if (text.angle == 0 && text.width <= 0) return text.height * (kLinePitch * 2 * lines + 2);
  return text.height * 2 * (static_cast<double>(text.text.size()) + lines + 2);
}

std::unique_ptr<exporting::LayoutMetrics> PictureLayoutMetrics(const std::string& drawingFont) {
  EnsureGuiApplication();
  return std::make_unique<OwnedQtMetrics>(ResolveFontFamily(QString::fromStdString(drawingFont)));
}

QString ResolveFontFamily(const QString& drawingFont) {
  QString name = drawingFont;
  if (name.startsWith('@')) name.remove(0, 1);
  if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return name;
  const bool serif = name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
                     name.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
  const bool proportional = name.contains(QStringLiteral("Ｐ")) || name.contains(QStringLiteral(" P"));
  const QStringList candidates =
      serif ? QStringList{proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho"),
                          QStringLiteral("Noto Serif CJK JP")}
            : QStringList{proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"),
                          QStringLiteral("Noto Sans CJK JP")};
  for (const auto& candidate : candidates)
    if (QFontDatabase::hasFamily(candidate)) return candidate;
  return name;
}

QRectF PictureArea(const RecordedDrawing& drawing) {
  double minX = 0, minY = 0;
  double maxX = drawing.preamble.width, maxY = drawing.preamble.height;
  auto include = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const auto& l : drawing.lines) {
    include(l.x1, l.y1);
    include(l.x2, l.y2);
  }
  for (const auto& t : drawing.texts) include(t.x, t.y);
  const double margin = std::max({(maxX - minX) * 0.02, (maxY - minY) * 0.02, 5.0});
  return QRectF(QPointF(minX - margin, minY - margin), QPointF(maxX + margin, maxY + margin));
}

void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& area) {
  PaintSubset all;
  for (std::uint32_t i = 0; i < drawing.fills.size(); ++i) all.fills.push_back(i);
  for (std::uint32_t i = 0; i < drawing.lines.size(); ++i) all.lines.push_back(i);
  for (std::uint32_t i = 0; i < drawing.texts.size(); ++i) all.texts.push_back(i);
  PaintDrawing(painter, drawing, area, all);
}

struct PicturePainter::Impl {
  Impl(QPainter& p, const RecordedDrawing& d)
      : painter(p),
        drawing(d),
        texts(p, d),
        pixel(1.0 / std::max(p.transform().m11(), 1e-6)),
        unitsPerPoint(d.preamble.scale > 0 ? d.preamble.scale : 1) {}

  QPainter& painter;
  const RecordedDrawing& drawing;
  TextPainter texts;
  const double pixel;
  const double unitsPerPoint;
  int currentLayer = -1;  // the pen's; -1 after a text changed it
  exporting::StrokeStyle currentStyle;
};

PicturePainter::PicturePainter(QPainter& painter, const RecordedDrawing& drawing)
    : impl_(std::make_unique<Impl>(painter, drawing)) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

PicturePainter::~PicturePainter() = default;

void PicturePainter::Fill(const engine::CellFill& fill) {
  const Rgb rgb = engine::RgbOfColourNumber(fill.color);
  impl_->painter.fillRect(QRectF(QPointF(fill.left, fill.top), QPointF(fill.right, fill.bottom)), ToQColor(rgb));
}

void PicturePainter::Line(const RecordedLine& line) {
  Impl& s = *impl_;
  // Each line in its weight and dash pattern, never thinner than one device pixel.
  if (line.layer != s.currentLayer || !(line.style == s.currentStyle)) {
    QPen pen(LayerColour(s.drawing, line.layer));
    const double width = std::max(exporting::WeightPoints(line.style.weight) * s.unitsPerPoint, s.pixel);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    const std::vector<float> pattern = exporting::PatternPixels(line.style.pattern);
    if (!pattern.empty()) {
      // Qt measures dashes in pen widths; a dot is as long as the pen is wide.
      QList<qreal> dashes;
      for (const float pixels : pattern)
        dashes.push_back(std::max(std::abs(pixels) * exporting::kPointsPerPixel * s.unitsPerPoint / width, 1.0));
      pen.setDashPattern(dashes);
    }
    s.painter.setPen(pen);
    s.texts.ForgetPen();
    s.currentLayer = line.layer;
    s.currentStyle = line.style;
  }
  s.painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
}

void PicturePainter::Text(const RecordedText& text) {
  // A text whose capitals would be under half a device pixel leaves no mark worth its cost
  // (a very tall sheet scaled to fit).
  if (text.height < 0.5 * impl_->pixel) return;
  impl_->texts.Paint(text);
  impl_->currentLayer = -1;
}

void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& background,
                  const PaintSubset& subset) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(background, Qt::white);
  PicturePainter paint(painter, drawing);
  for (const std::uint32_t i : subset.fills) paint.Fill(drawing.fills[i]);
  for (const std::uint32_t i : subset.lines) paint.Line(drawing.lines[i]);
  for (const std::uint32_t i : subset.texts) paint.Text(drawing.texts[i]);
}

}  // namespace gridwright::picture
