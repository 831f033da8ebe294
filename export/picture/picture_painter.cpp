#include "export/picture/picture_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>

#include "export/picture/aci_colour.h"
#include "export/picture/mtext_format.h"

namespace gridwright::picture {
namespace {

// Glyphs are laid out at this pixel size and scaled to the text's height, which keeps
// fractional heights exact.
constexpr double kLayoutSize = 100;
// A CAD program's multiline text advances 5/3 of the text height per line.
constexpr double kLinePitch = 5.0 / 3.0;

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Lines and texts of further layers get colours of their own, so layers can be told apart.
QColor LayerColour(const RecordedDrawing& drawing, int layer) {
  const std::string& name = drawing.layers[static_cast<std::size_t>(layer)];
  if (name == drawing.preamble.lineLayer || name == drawing.preamble.textLayer || layer == 0)
    return Qt::black;
  static const QColor kOthers[] = {QColor(0, 90, 200), QColor(200, 60, 0), QColor(0, 140, 70)};
  return kOthers[static_cast<std::size_t>(layer) % 3];
}

bool IsUpright(char32_t c) {
  if (c >= 0xFF61 && c <= 0xFF9F) return false;  // half-width katakana lie on their side
  return c >= 0x2E80 || (c >= 0x1100 && c <= 0x11FF);
}

// One font of the drawing at the layout size, with what placing it needs.
struct LaidFont {
  QFont font;
  QFontMetricsF metrics;
  double capRatio;  // cap height / em: a text's height is its capital letters' height
  explicit LaidFont(const QString& family) : font(family), metrics(font), capRatio(0.7) {
    font.setPixelSize(static_cast<int>(kLayoutSize));
    font.setKerning(false);
    metrics = QFontMetricsF(font);
    const double cap = metrics.capHeight();
    if (cap > 1) capRatio = cap / kLayoutSize;
  }
};

class TextPainter {
 public:
  TextPainter(QPainter& painter, const RecordedDrawing& drawing) : p_(painter), drawing_(drawing) {}

  void Paint(const RecordedText& text) {
    const StyleLook look = LookOf(text.style);
    const LaidFont& font = Font(look.family);
    std::vector<TextLine> lines;
    if (text.multiline) {
      lines = ParseMTextContent(text.text, text.height);
    } else {
      lines.push_back({TextRun{text.text}});
    }
    const QColor layerColour = LayerColour(drawing_, text.layer);
    const double height = text.height;
    if (height <= 0) return;
    const double em = height / font.capRatio;

    if (text.multiline && text.width > 0) lines = Wrap(lines, font, em, look.vertical, text.width);

    std::vector<double> widths;
    double widest = 0;
    for (const auto& line : lines) {
      widths.push_back(LineWidth(line, font, em, look.vertical));
      widest = std::max(widest, widths.back());
    }

    // Where the block sits around the insertion point, in the text's own frame (x along the
    // text, y down).
    const std::string& j = text.justification;
    const char vertical = j.size() == 2 ? j[0] : (j == "M" ? 'M' : 'S');  // S: on the base line
    const char horizontal = j.size() == 2 ? j[1] : (j == "C" || j == "M") ? 'C' : (j == "R") ? 'R' : 'L';
    const double pitch = kLinePitch * height * LineSpacingFactor(text.lineSpacingFactor);
    double firstBaseline = 0;
    if (text.multiline) {
      const double blockHeight = height + pitch * static_cast<double>(lines.size() - 1);
      const double top = vertical == 'T' ? 0 : vertical == 'M' ? -blockHeight / 2 : -blockHeight;
      firstBaseline = top + height;
    } else {
      const double descent = font.metrics.descent() / kLayoutSize * em;
      firstBaseline = vertical == 'T' ? height : vertical == 'M' ? height / 2 : vertical == 'B' ? -descent : 0;
    }
    const double box = (text.multiline && text.width > 0) ? text.width : widest;
    const double boxLeft = horizontal == 'L' ? 0 : horizontal == 'C' ? -box / 2 : -box;

    p_.save();
    p_.translate(text.x, text.y);
    p_.rotate(-text.angle);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double left = horizontal == 'L' ? boxLeft
                          : horizontal == 'C' ? boxLeft + (box - widths[i]) / 2
                                              : boxLeft + box - widths[i];
      PaintLine(lines[i], font, em, height, look.vertical, left, firstBaseline + pitch * static_cast<double>(i),
                layerColour);
    }
    p_.restore();
  }

 private:
  struct StyleLook {
    QString family;
    bool vertical = false;
  };

  static double LineSpacingFactor(const std::string& text) {
    try {
      const double f = std::stod(text);
      return f > 0 ? f : 1;
    } catch (...) {
      return 1;
    }
  }

  StyleLook LookOf(const std::string& style) {
    const auto& pre = drawing_.preamble;
    std::string font = pre.font;
    if (style == pre.verticalTextStyle && style != pre.horizontalTextStyle) font = "@" + pre.font;
    const bool vertical = (!font.empty() && font[0] == '@') || (!style.empty() && style[0] == '@');
    return {QString::fromStdString(font), vertical};
  }

  const LaidFont& Font(const QString& drawingFont) {
    auto it = fonts_.find(drawingFont);
    if (it == fonts_.end()) it = fonts_.emplace(drawingFont, LaidFont(ResolveFontFamily(drawingFont))).first;
    return it->second;
  }

  // Advance of one character at em size `em`.
  static double Advance(const LaidFont& font, char32_t c, double em, bool vertical) {
    if (vertical && IsUpright(c)) return em;
    const QString s = QString::fromUcs4(&c, 1);
    return font.metrics.horizontalAdvance(s) / kLayoutSize * em;
  }

  static double LineWidth(const TextLine& line, const LaidFont& font, double em, bool vertical) {
    double width = 0;
    for (const auto& run : line) {
      const QString text = QString::fromStdString(run.text);
      if (!vertical) {
        width += font.metrics.horizontalAdvance(text) / kLayoutSize * em * run.heightFactor;
        continue;
      }
      for (const char32_t c : text.toUcs4()) width += Advance(font, c, em * run.heightFactor, vertical);
    }
    return width;
  }

  // Breaks lines that are wider than the box, between characters (after a blank when one is
  // near), as a CAD program wraps a multiline text of a given width.
  static std::vector<TextLine> Wrap(const std::vector<TextLine>& lines, const LaidFont& font, double em,
                                    bool vertical, double width) {
    std::vector<TextLine> out;
    for (const auto& line : lines) {
      out.emplace_back();
      double used = 0;
      for (const auto& run : line) {
        TextRun piece = run;
        piece.text.clear();
        for (const char32_t c : QString::fromStdString(run.text).toUcs4()) {
          const double advance = Advance(font, c, em * run.heightFactor, vertical);
          if (used + advance > width && used > 0) {
            if (!piece.text.empty()) out.back().push_back(piece);
            out.emplace_back();
            piece.text.clear();
            used = 0;
            if (c == U' ') continue;
          }
          piece.text += QString::fromUcs4(&c, 1).toStdString();
          used += advance;
        }
        if (!piece.text.empty()) out.back().push_back(piece);
      }
    }
    return out;
  }

  void PaintLine(const TextLine& line, const LaidFont& font, double em, double height, bool vertical,
                 double x, double baseline, const QColor& layerColour) {
    for (const auto& run : line) {
      const double runEm = em * run.heightFactor;
      const double runHeight = height * run.heightFactor;
      double runBaseline = baseline;
      if (run.alignment == RunAlignment::Top) runBaseline -= height - runHeight;
      if (run.alignment == RunAlignment::Middle) runBaseline -= (height - runHeight) / 2;
      const QColor colour = (run.colourIndex == 0 || run.colourIndex == 256 || run.colourIndex == 7)
                                ? layerColour
                                : ToQColor(AciColour(run.colourIndex));
      const QString text = QString::fromStdString(run.text);
      const double scale = runEm / kLayoutSize;
      const double start = x;
      p_.setPen(colour);
      p_.setFont(font.font);
      if (!vertical) {
        p_.save();
        p_.translate(x, runBaseline);
        p_.scale(scale, scale);
        p_.drawText(QPointF(0, 0), text);
        p_.restore();
        x += font.metrics.horizontalAdvance(text) * scale;
      } else {
        for (const char32_t c : text.toUcs4()) {
          const QString glyph = QString::fromUcs4(&c, 1);
          const double advance = Advance(font, c, runEm, true);
          p_.save();
          if (IsUpright(c)) {
            // Upright in a column: turned back against the text's rotation about the
            // centre of its square.
            p_.translate(x + advance / 2, runBaseline - runHeight / 2);
            p_.rotate(-90);
            p_.scale(scale, scale);
            const double glyphWidth = font.metrics.horizontalAdvance(glyph);
            const double middle = (font.metrics.ascent() - font.metrics.descent()) / 2;
            p_.drawText(QPointF(-glyphWidth / 2, middle), glyph);
          } else {
            p_.translate(x, runBaseline);
            p_.scale(scale, scale);
            p_.drawText(QPointF(0, 0), glyph);
          }
          p_.restore();
          x += advance;
        }
      }
      if (run.underline || run.overline) {
        QPen pen(colour);
        pen.setWidthF(std::max(runHeight * 0.07, 0.1));
        p_.setPen(pen);
        // Under a horizontal text; over a column's glyphs, which is to their right.
        const double y = run.underline ? runBaseline + runHeight * 0.2 : runBaseline - runHeight * 1.25;
        p_.drawLine(QPointF(start, y), QPointF(x, y));
      }
    }
  }

  QPainter& p_;
  const RecordedDrawing& drawing_;
  std::map<QString, LaidFont> fonts_;
};

}  // namespace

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
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(area, Qt::white);

  // Lines a little heavier than a hairline, but never thinner than one device pixel.
  const double pixel = 1.0 / std::max(painter.transform().m11(), 1e-6);
  int currentLayer = -1;
  for (const auto& line : drawing.lines) {
    if (line.layer != currentLayer) {
      QPen pen(LayerColour(drawing, line.layer));
      pen.setWidthF(std::max(0.6, pixel));
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      currentLayer = line.layer;
    }
    painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
  }

  TextPainter texts(painter, drawing);
  for (const auto& text : drawing.texts) texts.Paint(text);
}

}  // namespace gridwright::picture
