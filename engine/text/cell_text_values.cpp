/*
 * Works out the small values of a cell's text command from its facts and the run's settings, and
 * changes nothing in the run. Most forms that take a row and column read all the facts of the cell
 * anew, so a caller that already holds them should pass them instead; the angle asks the sheet for
 * the orientation alone.
 */
#include "engine/text/cell_text_values.h"

#include <array>
#include <string_view>

#include "engine/text/host_constants.h"
#include "engine/text/sheet_look_text.h"

namespace gridwright::engine {

// Only a text value can hold a line feed (the value texts of numbers, dates and truth values
// never do), and only a text has more than one font.
bool NeedsMultilineText(const RunContext& run, const CellTextFacts& cell) {
  if (run.drawing.mtextOnly || (cell.isText() && cell.value.text.find(u'\n') != std::u16string_view::npos)) return true;
  // Goes by the row and column kept in the facts, so a record filled by hand needs them too.
  if (SheetLookWraps(run, cell.row, cell.column)) return true;
  if (cell.horizontal == kAlignJustify && !cell.isVertical()) return true;
  if (run.drawing.superSubscriptEnabled) {
    // Comes last because it may look at one font per UTF-16 unit. With the setting off, a
    // superscript or subscript alone does not call for a multiline text.
    for (const host::CharacterFont& font : cell.fonts) {
      if (font.superscript || font.subscript) return true;
    }
  }
  return false;
}

bool NeedsMultilineText(const RunContext& run, std::int32_t row, std::int32_t column) {
  return NeedsMultilineText(run, CellTextFactsOf(*run.state.worksheet, row, column));
}

float CellTextHeight(const RunContext& run, const CellTextFacts& cell) {
  const auto size = static_cast<float>(cell.FontAt(1).size);
  // The product is formed in double and rounded at the end; rounding after each factor could
  // change the last digit.
  return static_cast<float>(static_cast<double>(run.drawing.drawingScale) * static_cast<double>(size) *
                            static_cast<double>(run.fine.textHeightFactor));
}

float CellTextHeight(const RunContext& run, std::int32_t row, std::int32_t column) {
  return CellTextHeight(run, CellTextFactsOf(*run.state.worksheet, row, column));
}

std::int32_t CellTextAngle(std::int32_t orientation) {
  switch (orientation) {
    case kOrientationHorizontal: return 0;
    // 270 and -90 are the same direction, but the script writes the number as it stands, so the
    // two cases are kept apart.
    case kOrientationVertical: return 270;
    case kOrientationUpward: return 90;
    case kOrientationDownward: return -90;
    // Any other value is taken as degrees: 45 stays 45.
    default: return orientation;
  }
}

std::int32_t CellTextAngle(const RunContext& run, std::int32_t row, std::int32_t column) {
  return CellTextAngle(run.state.worksheet->Orientation(row, column));
}

const std::string& CellTextStyle(const RunContext& run, const CellTextFacts& cell) {
  return cell.isVertical() ? run.drawing.verticalTextStyle : run.drawing.horizontalTextStyle;
}

const std::string& CellTextStyle(const RunContext& run, std::int32_t row, std::int32_t column) {
  return CellTextStyle(run, CellTextFactsOf(*run.state.worksheet, row, column));
}

std::string LineSpacingFactorText(const RunContext& run) {
  struct Item {
    std::string_view choice, factor;
  };
  // The blanks are part of each choice: " 2  行 (2.0x)" gives "2.0x", but without its leading blank
  // it matches nothing.
  static constexpr std::array<Item, 6> kItems = {{
      {"0.9 行 (0.9x)", "0.9x"},
      {" 1  行 (1.0x)", "1.0x"},
      {"1.1 行 (1.1x)", "1.1x"},
      {"1.25行(1.25x)", "1.25x"},
      {"1.5 行 (1.5x)", "1.5x"},
      {" 2  行 (2.0x)", "2.0x"},
  }};
  for (const Item& item : kItems) {
    if (run.fine.lineSpacingChoice == item.choice) return std::string(item.factor);
  }
  return {};
}

}  // namespace gridwright::engine
