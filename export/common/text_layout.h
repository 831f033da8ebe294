// Where the runs of a text go: one layout for the pictures and the plain DXF, so that both put
// every run in the same place. The runs are placed in the text's own frame: the insertion point
// at the origin, x along the text, y downwards; the writers turn the frame by the text's angle.
//
// A text's height is the height of its capitals, which a CAD program's TrueType texts take as
// 0.7 of the font size: its characters are set at an em of height / kCapRatio, and at the
// run's default height factor of 0.7 they are as large as the sheet's. Lines of a multiline text are 5/3 of the height apart
// (times the line-spacing factor), wrapped at the width of a justified text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/common/mtext_format.h"

namespace gridwright::exporting {

inline constexpr double kCapRatio = 0.7;
inline constexpr double kLinePitch = 5.0 / 3.0;
// An underline lies this far below a run's base line, an overline this far above it, in
// capital heights of the run.
inline constexpr double kUnderlineDrop = 0.2;
inline constexpr double kOverlineRise = 1.25;

// The widths of characters in the text's font, from whichever font engine draws them.
class LayoutMetrics {
 public:
  virtual ~LayoutMetrics() = default;
  // The advance of `utf8` set horizontally at an em of `em` drawing units.
  virtual double Advance(std::string_view utf8, double em) = 0;
  // How far the font reaches below its base line, per unit of em.
  virtual double DescentRatio() = 0;
};

// In a column of a vertical text, whether the character stands upright (CJK) or lies on its side.
bool IsUpright(char32_t c);

struct TextToLay {
  bool multiline = true;
  float height = 0;
  float width = 0;                // a multiline text's box; 0 for none
  std::string_view justification;  // "TL" ... "BR", "C", "R", "M", or the base line's default
  std::string_view lineSpacingFactor;
  std::string_view text;           // a multiline text's content keeps its inline codes
  bool vertical = false;
};

struct LaidRun {
  TextRun run;          // the run's text and look
  double x = 0;         // its start along the text
  double baseline = 0;  // its base line, below the insertion point
  double advance = 0;
  double height = 0;    // its capital height (the text's, times the run's factor)
  double em = 0;
};

std::vector<LaidRun> LayOutText(const TextToLay& text, LayoutMetrics& metrics);

}  // namespace gridwright::exporting
