// How wide a text is drawn: the one question the engine asks of the fonts, for shrink-to-fit
// and for wrapping texts the way the sheet wraps them. The engine knows only this interface;
// the implementation (FreeType and fontconfig over the metric-compatible fonts of the
// system) lives in fonts/ and is handed in by the program.
#pragma once

#include <string_view>

namespace gridwright::engine {

// A font as the workbook names it.
struct FontRequest {
  std::string_view family;  // UTF-8, as stored ("ＭＳ Ｐゴシック", "Calibri", "游ゴシック")
  bool bold = false;
  bool italic = false;
};

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;

  // The advance width in points of `text` set in `font` at `points`: the sum of the glyphs'
  // outline advances, without hinting or kerning (what a printed page and AutoCAD's TrueType
  // text lay out). Characters the font lacks are measured in a font that has them.
  virtual double AdvanceWidth(const FontRequest& font, double points, std::u16string_view text) = 0;

  // The same for UTF-8 text.
  virtual double AdvanceWidthUtf8(const FontRequest& font, double points, std::string_view text) = 0;

  // The widest of the digits 0-9 in whole pixels at 96 dpi, hinted as a screen draws them at
  // `points` (the unit of the sheet's column widths).
  virtual int MaxDigitWidth(const FontRequest& font, double points) = 0;
};

}  // namespace gridwright::engine
