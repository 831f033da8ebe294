#include "engine/text/sheet_look_text.h"

#include "engine/text/host_constants.h"
#include "engine/text/text_placement.h"

namespace gridwright::engine {

bool SheetLookWraps(const RunContext& run, std::int32_t row, std::int32_t column) {
  if (run.drawing.look != DrawingLook::Sheet) return false;
  const host::Worksheet& sheet = *run.state.worksheet;
  return sheet.WrapText(row, column) && sheet.Orientation(row, column) == kOrientationHorizontal;
}

float SheetLookWrapWidth(const RunContext& run, std::int32_t column, std::int32_t lastColumn, bool merged) {
  const float width = ColumnSpanWidth(run.grid, column, merged ? lastColumn : column);
  const float wrapping = (width - run.fine.leftMargin - run.fine.rightMargin) * run.drawing.drawingScale;
  return wrapping > 0 ? wrapping : 0.0f;
}

}  // namespace gridwright::engine
