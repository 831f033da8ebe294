// The cells' fills, drawn under every line and text for the drawings that show them (the
// script does not). Along each row, neighbouring cells of one colour make one rectangle; a
// merged area is one rectangle in the colour of its first cell.
#include <algorithm>

#include "engine/lines/scaled_grid.h"
#include "engine/stages.h"

namespace gridwright::engine {
namespace {

class FillRow {
 public:
  FillRow(Drawing& drawing, const RunContext& run, std::int32_t row) : drawing_(drawing), run_(run), row_(row) {}

  // Cell `column` in `interior`; a colour that continues the open rectangle widens it.
  void Cell(std::int32_t column, const host::CellInterior& interior) {
    if (open_ && (!interior.filled || interior.color != color_)) Close();
    if (!interior.filled) return;
    if (!open_) {
      open_ = true;
      first_ = column;
      color_ = interior.color;
    }
    last_ = column;
  }

  void Close() {
    if (open_) Draw(drawing_, run_, {row_, first_, row_, last_}, color_);
    open_ = false;
  }

  static void Draw(Drawing& drawing, const RunContext& run, const host::CellArea& area, std::int32_t color) {
    const CellFill fill{ScaledX(run, area.firstColumn - 1), ScaledY(run, area.firstRow - 1), ScaledX(run, area.lastColumn),
                        ScaledY(run, area.lastRow), color};
    // Hidden rows and columns, and the zero-size margin, have nothing to fill.
    if (fill.right > fill.left && fill.bottom > fill.top) drawing.Fill(fill);
  }

 private:
  Drawing& drawing_;
  const RunContext& run_;
  std::int32_t row_;
  bool open_ = false;
  std::int32_t first_ = 0, last_ = 0;
  std::int32_t color_ = 0;
};

}  // namespace

void DrawCellFills(RunContext& run) {
  Drawing& drawing = *run.state.scriptFileNumber;
  if (!drawing.WantsFills()) return;
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;
  for (std::int32_t r = 1; r <= lastRow; ++r) {
    FillRow row(drawing, run, r);
    for (std::int32_t c = 1; c <= lastColumn; ++c) {
      if (!sheet.MergeCells(r, c)) {
        row.Cell(c, sheet.Interior(r, c));
        continue;
      }
      row.Close();
      const host::CellArea area = sheet.MergeArea(r, c);
      // The area is drawn once, from its first cell (or, for an area reaching in from above
      // or from the left of the extent, from its first cell inside it), clipped to the extent.
      const host::CellArea inside{std::max(area.firstRow, 1), std::max(area.firstColumn, 1),
                                  std::min(area.lastRow, lastRow), std::min(area.lastColumn, lastColumn)};
      if (r == inside.firstRow && c == inside.firstColumn) {
        const host::CellInterior interior = sheet.Interior(area.firstRow, area.firstColumn);
        if (interior.filled) FillRow::Draw(drawing, run, inside, interior.color);
      }
      c = std::max(c, inside.lastColumn);
    }
    row.Close();
  }
}

}  // namespace gridwright::engine
