/*
 * Places the runs of a text around its insertion point. LayOutText gets its lines from the format
 * code parser, or takes a single-line text as one run with its codes untouched, and wraps a
 * multiline text that has a width. It then measures every run, derives the first base line from
 * the justification, and walks the lines again to give each run its position. Widths come from the
 * caller's LayoutMetrics, so the result depends on the font engine behind it.
 */
#include "export/common/text_layout.h"

#include <algorithm>
#include <charconv>

namespace gridwright::exporting {
namespace {

// An empty, unreadable or non-positive factor counts as 1, so lines never collapse onto each other
// or run upwards.
double SpacingFactor(std::string_view text) {
  double factor = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), factor);
  return result.ec == std::errc() && factor > 0 ? factor : 1;
}

// The advance of a run: a column of a vertical text gives each upright character a square.
double RunAdvance(LayoutMetrics& metrics, std::string_view utf8, double em, bool vertical) {
  if (!vertical) return metrics.Advance(utf8, em);
  double advance = 0;
  std::string one;
  for (const char32_t c : CodePoints(utf8)) {
    if (IsUpright(c)) {
      advance += em;
    } else {
      // Characters lying on their side are measured one at a time, because upright ones may stand
      // between them.
      one.clear();
      AppendUtf8(one, c);
      advance += metrics.Advance(one, em);
    }
  }
  return advance;
}

// Breaks lines that are wider than the box, between characters, as a CAD program wraps a
// multiline text of a given width; a blank at a break is dropped.
std::vector<TextLine> Wrap(const std::vector<TextLine>& lines, LayoutMetrics& metrics, double em, bool vertical,
                           double width) {
  std::vector<TextLine> out;
  std::string one;
  for (const auto& line : lines) {
    out.emplace_back();
    double used = 0;
    for (const auto& run : line) {
      TextRun piece = run;
      piece.text.clear();
      for (const char32_t c : CodePoints(run.text)) {
        one.clear();
        AppendUtf8(one, c);
        const double advance = RunAdvance(metrics, one, em * run.heightFactor, vertical);
        // At width 10 and advances of 4, the third character would reach 12 and starts a new line.
        // The test for used > 0 lets a character wider than the box stand alone on its line
        // instead of leaving an empty line before it.
        if (used + advance > width && used > 0) {
          // The part before the break keeps the look of its run, and the rest goes on in the same
          // piece after its text is cleared.
          if (!piece.text.empty()) out.back().push_back(piece);
          out.emplace_back();
          piece.text.clear();
          used = 0;
          if (c == U' ') continue;
        }
        piece.text += one;
        used += advance;
      }
      if (!piece.text.empty()) out.back().push_back(piece);
    }
  }
  return out;
}

}  // namespace

// The half-width range lies above 0x2E80, so it has to be ruled out first.
bool IsUpright(char32_t c) {
  if (c >= 0xFF61 && c <= 0xFF9F) return false;  // half-width katakana lie on their side
  return c >= 0x2E80 || (c >= 0x1100 && c <= 0x11FF);
}

std::vector<LaidRun> LayOutText(const TextToLay& text, LayoutMetrics& metrics) {
  std::vector<LaidRun> laid;
  // Also keeps a zero height away from the divisions that follow.
  if (text.height <= 0) return laid;
  std::vector<TextLine> lines;
  if (text.multiline) {
    lines = ParseMTextContent(text.text, text.height);
  } else {
    lines.push_back({TextRun{std::string(text.text)}});
  }
  const double height = text.height;
  // A height of 7 gives an em of 10.
  const double em = height / kCapRatio;
  if (text.multiline && text.width > 0) lines = Wrap(lines, metrics, em, text.vertical, text.width);

  // Runs parallel to the lines and their runs; the placing loop below reads it with the same
  // indices, so the lines must not change after this.
  std::vector<std::vector<double>> advances(lines.size());
  std::vector<double> widths;
  double widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double width = 0;
    for (const auto& run : lines[i]) {
      advances[i].push_back(RunAdvance(metrics, run.text, em * run.heightFactor, text.vertical));
      width += advances[i].back();
    }
    widths.push_back(width);
    widest = std::max(widest, width);
  }

  // Where the block sits around the insertion point.
  const std::string_view j = text.justification;
  // Two letters are the vertical and then the horizontal place; a lone "M" is the middle both
  // ways, while "C" and "R" stay on the base line.
  const char vertical = j.size() == 2 ? j[0] : (j == "M" ? 'M' : 'S');  // S: on the base line
  const char horizontal = j.size() == 2 ? j[1] : (j == "C" || j == "M") ? 'C' : (j == "R") ? 'R' : 'L';
  const double pitch = kLinePitch * height * SpacingFactor(text.lineSpacingFactor);
  double firstBaseline = 0;
  if (text.multiline) {
    // With height 3, factor 1 and three lines the pitch is 5 and the block 13 high; centred, its
    // top is at -6.5 and the first base line at -3.5. A multiline text with no vertical letter is
    // placed like a bottom one.
    const double blockHeight = height + pitch * static_cast<double>(lines.size() - 1);
    const double top = vertical == 'T' ? 0 : vertical == 'M' ? -blockHeight / 2 : -blockHeight;
    firstBaseline = top + height;
  } else {
    const double descent = metrics.DescentRatio() * em;
    // For bottom, the base line is raised by the descent, so that the lowest part of the font
    // rests on the insertion point.
    firstBaseline = vertical == 'T' ? height : vertical == 'M' ? height / 2 : vertical == 'B' ? -descent : 0;
  }
  const double box = (text.multiline && text.width > 0) ? text.width : widest;
  const double boxLeft = horizontal == 'L' ? 0 : horizontal == 'C' ? -box / 2 : -box;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    double x = horizontal == 'L' ? boxLeft : horizontal == 'C' ? boxLeft + (box - widths[i]) / 2 : boxLeft + box - widths[i];
    const double baseline = firstBaseline + pitch * static_cast<double>(i);
    for (std::size_t r = 0; r < lines[i].size(); ++r) {
      const TextRun& run = lines[i][r];
      const double runHeight = height * run.heightFactor;
      double runBaseline = baseline;
      // With y downwards, subtracting raises the run. At height 10 and factor 0.7 it goes up by 3
      // to align the tops of the capitals, or by 1.5 to align their middles; the other alignments
      // stay on the base line.
      if (run.alignment == RunAlignment::Top) runBaseline -= height - runHeight;
      if (run.alignment == RunAlignment::Middle) runBaseline -= (height - runHeight) / 2;
      laid.push_back({run, x, runBaseline, advances[i][r], runHeight, em * run.heightFactor});
      x += advances[i][r];
    }
  }
  return laid;
}

}  // namespace gridwright::exporting
