/*
 * Places a text in one of nine positions of its cell and picks the matching word from the
 * drawing's tables. CellJustification turns the two alignments into places from 0 to 2, stores
 * their two-letter code in the run state, then makes a table index from the same places. Only the
 * index is turned for vertical text; the stored code still names the position in the cell.
 */
#include "engine/text/cell_justification.h"

#include "engine/text/host_constants.h"
#include "engine/text/reads_as_number.h"

namespace gridwright::engine {

int HorizontalPlace(std::int32_t horizontalAlignment, std::int32_t orientation, bool readsAsNumber) {
  const bool vertical = orientation == kOrientationVertical;
  // Fill alignment falls back on this just as general alignment does, but only when the text is
  // not vertical.
  const int general = readsAsNumber ? 2 : 0;
  switch (horizontalAlignment) {
    case kAlignGeneral: return vertical ? 1 : general;
    case kAlignLeft: return 0;
    case kAlignCenter: return 1;
    case kAlignRight: return 2;
    case kAlignFill: return vertical ? 0 : general;
    case kAlignJustify: return vertical ? 1 : 0;
    case kAlignCenterAcrossSelection: return vertical ? 0 : 1;
    case kAlignDistributed: return 1;
    // An unknown alignment counts as left, which keeps the result within 0 to 2.
    default: return 0;
  }
}

int VerticalPlace(std::int32_t verticalAlignment) {
  switch (verticalAlignment) {
    case kAlignTop: return 0;
    case kAlignCenter: return 1;
    case kAlignBottom: return 2;
    case kAlignJustify: return 0;
    case kAlignDistributed: return 1;
    default: return 0;
  }
}

std::string JustifyCode(int horizontalPlace, int verticalPlace) {
  // Both places index these arrays unchecked, so they must be 0, 1 or 2.
  static constexpr char kVertical[] = {'T', 'M', 'B'};
  static constexpr char kHorizontal[] = {'L', 'C', 'R'};
  return {kVertical[verticalPlace], kHorizontal[horizontalPlace]};
}

int JustifyTableIndex(int horizontalPlace, int verticalPlace, bool vertical) {
  // Top right is 1 for a vertical text (3 * 0 + 0 + 1) and 3 for any other; bottom left is 9
  // against 7.
  return vertical ? 3 * (2 - horizontalPlace) + verticalPlace + 1 : 3 * verticalPlace + horizontalPlace + 1;
}

namespace {

bool ValueReadsAsNumber(const host::CellValue& value) {
  switch (value.kind) {
    case host::ValueKind::Number:
    case host::ValueKind::Date: return true;
    case host::ValueKind::Text: return ReadsAsNumber(value.text);
    default: return false;
  }
}

}  // namespace

const std::string& CellJustification(RunContext& run, const CellTextFacts& cell, bool multiline) {
  const bool general = cell.horizontal == kAlignGeneral || cell.horizontal == kAlignFill;
  // HorizontalPlace uses this only for general and fill alignment of a text that is not vertical;
  // in other cases the value is not examined.
  const bool number = general && !cell.isVertical() && ValueReadsAsNumber(cell.value);
  const int horizontal = HorizontalPlace(cell.horizontal, cell.orientation, number);
  const int vertical = VerticalPlace(cell.vertical);
  run.state.currentJustifyCode = JustifyCode(horizontal, vertical);  // two characters: no allocation
  const int index = JustifyTableIndex(horizontal, vertical, cell.isVertical());
  return multiline ? run.drawing.mtextAttachCodes[index] : run.drawing.textJustifyCodes[index];
}

const std::string& CellJustification(RunContext& run, std::int32_t row, std::int32_t column, bool multiline) {
  // The facts made here end with the call; the returned reference outlives them because it points
  // into run.drawing.
  return CellJustification(run, CellTextFactsOf(*run.state.worksheet, row, column), multiline);
}

}  // namespace gridwright::engine
