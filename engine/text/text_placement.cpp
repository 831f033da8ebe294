/*
 * Turns a cell's row and column into the insertion point and wrapping width of its text command.
 * Edges and spans come from the run's grid in unscaled units; margins and indent are applied to
 * them, and the drawing scale multiplies the finished position. The justification code left in the
 * run state by the previous step decides which edge or middle is used, so the point matches the
 * justification written with it. The overloads taking row and column read the cell's facts first
 * and then do the same work.
 */
#include "engine/text/text_placement.h"

#include <vector>

#include "engine/text/host_constants.h"
#include "engine/text/sheet_look_text.h"
#include "host/worksheet.h"

namespace gridwright::engine {
namespace {

// An index outside the vector counts as 0, so callers can ask for the edge before the first column
// or row without a check of their own.
float At(const std::vector<float>& values, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : 0.0f;
}

// When last is below first the loop does not run and the sum is 0.
float Span(const std::vector<float>& values, std::int32_t first, std::int32_t last) {
  float sum = 0;
  for (std::int32_t k = first; k <= last; ++k) sum += At(values, k);
  return sum;
}

bool JustifiedHorizontal(const CellTextFacts& cell) { return cell.horizontal == kAlignJustify && !cell.isVertical(); }

// An empty neighbour centred across the selection widens the text's span. A neighbour with an
// error value is not empty: the span stops there, and the walk reports the error when it
// reaches that cell.
bool ContinuesCentredSpan(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  bool empty = false;
  try {
    empty = host::ValueEqualsEmptyText(sheet.Value(row, column));
  } catch (const host::ErrorValueComparison&) {
    empty = false;
  }
  return empty && sheet.HorizontalAlignment(row, column) == kAlignCenterAcrossSelection;
}

}  // namespace

float ColumnSpanWidth(const GridGeometry& grid, std::int32_t first, std::int32_t last) {
  return Span(grid.columnWidths, first, last);
}

float RowSpanHeight(const GridGeometry& grid, std::int32_t first, std::int32_t last) {
  return Span(grid.rowHeights, first, last);
}

// The horizontal alignment is tested before the justification code: justified text and text
// centred across a selection have their own rules, and neither looks at the merged flag or
// lastColumn.
float TextInsertionX(const RunContext& run, const CellTextFacts& cell, std::int32_t lastColumn, bool merged) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const GridGeometry& grid = run.grid;
  const std::int32_t row = cell.row;
  const std::int32_t column = cell.column;
  // The right edge of the column before is this column's left edge.
  const float left = At(grid.columnRights, column - 1);
  float x = 0;
  if (JustifiedHorizontal(cell)) {
    x = run.fine.justifyMargin + left;
  } else if (cell.horizontal == kAlignCenterAcrossSelection) {
    float width = At(grid.columnWidths, column);
    const auto columnsInGrid = static_cast<std::int32_t>(grid.columnWidths.size());
    // Both limits are needed: the grid may hold fewer columns than the sheet allows, and the width
    // below is read without a range check. With left 10, an own width of 20 and two empty centred
    // neighbours of 20 each, the span is 60 and x is 40.
    for (std::int32_t k = column + 1; k <= sheet.Limits().columns && k < columnsInGrid; ++k) {
      if (!ContinuesCentredSpan(sheet, row, k)) break;
      width += grid.columnWidths[static_cast<std::size_t>(k)];
    }
    x = width / 2 + left;
  } else {
    const float width = merged ? ColumnSpanWidth(grid, column, lastColumn) : At(grid.columnWidths, column);
    // The second character is the horizontal place; a code of another length counts as left.
    const char place = run.state.currentJustifyCode.size() == 2 ? run.state.currentJustifyCode[1] : 'L';
    if (place == 'C') {
      x = left + width / 2;
    } else if (place == 'R') {
      // The indent moves the text inwards from the right edge: left 10, width 50, margin 1 and
      // indent 3 give 56.
      x = left + width - run.fine.rightMargin - SheetLookIndent(run, row, column);
    } else {
      x = left + run.fine.leftMargin + SheetLookIndent(run, row, column);
    }
  }
  return x * run.drawing.drawingScale;
}

float TextInsertionX(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn,
                     bool merged) {
  return TextInsertionX(run, CellTextFactsOf(*run.state.worksheet, row, column), lastColumn, merged);
}

float TextInsertionY(const RunContext& run, std::int32_t row, std::int32_t lastRow, bool merged) {
  const GridGeometry& grid = run.grid;
  const float top = At(grid.rowBottoms, row - 1);
  const float height = merged ? RowSpanHeight(grid, row, lastRow) : At(grid.rowHeights, row);
  // The first character is the vertical place; an empty code, or a letter other than M and B, puts
  // the text at the top.
  const char place = run.state.currentJustifyCode.empty() ? 'T' : run.state.currentJustifyCode[0];
  float y = 0;
  if (place == 'M') {
    y = top + height / 2;
  } else if (place == 'B') {
    // y grows downwards, so the bottom margin is subtracted to lift the text off the lower edge.
    y = top + height - run.fine.bottomMargin;
  } else {
    y = top + run.fine.topMargin;
  }
  return y * run.drawing.drawingScale;
}

float MTextWidth(const RunContext& run, const CellTextFacts& cell, std::int32_t lastColumn, bool merged) {
  const std::int32_t column = cell.column;
  // Wrapping in the sheet look comes first, so a justified cell that also wraps gets this width
  // and not the one below.
  if (SheetLookWraps(run, cell.row, column)) return SheetLookWrapWidth(run, cell.row, column, lastColumn, merged);
  if (!JustifiedHorizontal(cell)) return 0;
  const float width = merged ? ColumnSpanWidth(run.grid, column, lastColumn) : At(run.grid.columnWidths, column);
  // Margins come off before scaling: width 50, margin 2 and scale 10 give 460.
  const float wrapping = (width - 2.0f * run.fine.justifyMargin) * run.drawing.drawingScale;
  // A cell narrower than both margins has no room to wrap in; a negative width would not be
  // taken as the width and would upset the rest of the command.
  return wrapping > 0 ? wrapping : 0.0f;
}

float MTextWidth(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn, bool merged) {
  return MTextWidth(run, CellTextFactsOf(*run.state.worksheet, row, column), lastColumn, merged);
}

}  // namespace gridwright::engine
