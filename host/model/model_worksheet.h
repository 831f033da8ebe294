// The host operations of one worksheet, answered from the workbook model.
#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "host/model/axis_map.h"
#include "host/model/merge_index.h"
#include "host/model/workbook_model.h"
#include "host/worksheet.h"

namespace gridwright::host {

class ModelWorksheet final : public Worksheet {
 public:
  ModelWorksheet(const model::Workbook& book, const model::Sheet& sheet);

  std::string_view Name() const override { return sheet_.nameUtf8; }
  SheetLimits Limits() const override { return limits_; }
  CellValue Value(std::int32_t row, std::int32_t column) const override;
  std::u16string ValueText(std::int32_t row, std::int32_t column) const override;
  std::int32_t EndUp(std::int32_t row, std::int32_t column) const override;
  std::int32_t EndToLeft(std::int32_t row, std::int32_t column) const override;
  bool MergeCells(std::int32_t row, std::int32_t column) const override;
  CellArea MergeArea(std::int32_t row, std::int32_t column) const override;
  std::int32_t HorizontalAlignment(std::int32_t row, std::int32_t column) const override;
  std::int32_t VerticalAlignment(std::int32_t row, std::int32_t column) const override;
  std::int32_t Orientation(std::int32_t row, std::int32_t column) const override;
  bool WrapText(std::int32_t row, std::int32_t column) const override;
  std::int32_t IndentLevel(std::int32_t row, std::int32_t column) const override;
  bool ShrinkToFit(std::int32_t row, std::int32_t column) const override;
  std::int32_t BorderLineStyle(std::int32_t row, std::int32_t column, std::int32_t index) const override;
  std::int32_t BorderWeight(std::int32_t row, std::int32_t column, std::int32_t index) const override;
  BorderAnswers Borders(std::int32_t row, std::int32_t column) const override;
  double RowHeight(std::int32_t row) const override;
  double ColumnWidth(std::int32_t column) const override;
  std::int32_t ColumnPixelWidth(std::int32_t column) const override;
  CharacterFont CharacterFontAt(std::int32_t row, std::int32_t column, std::int32_t start) const override;
  ColumnStretch NextCellsWithBorderOrValue(std::int32_t row, std::int32_t from, std::int32_t last) const override;
  std::int32_t SameFontUntil(std::int32_t row, std::int32_t column, std::int32_t start,
                             std::int32_t length) const override;
  std::string_view NumberFormatLocal(std::int32_t row, std::int32_t column) const override;
  CellInterior Interior(std::int32_t row, std::int32_t column) const override;
  void DeleteColumns(std::int32_t first, std::int32_t last) override;
  void DeleteRows(std::int32_t first, std::int32_t last) override;
  void InsertRows(std::int32_t first, std::int32_t last) override;
  void InsertColumns(std::int32_t first, std::int32_t last) override;
  void SetRowHeight(std::int32_t row, double points) override;
  void SetColumnWidth(std::int32_t column, double characters) override;

  // From (1, 1) to the last row and column with a cell record or a merged area.
  CellArea UsedArea() const;

 private:
  // The quick look-ups are inlined into the answers; the full ones stay out of line, so that
  // an answer found quickly saves and restores almost no registers.
  inline std::uint32_t RowSlot(std::int32_t storedRow) const;
  [[gnu::noinline]] std::uint32_t SearchRowSlot(std::int32_t storedRow) const;
  inline const model::RowEntry* StoredRow(std::int32_t storedRow) const;
  const model::RowEntry* StoredRowEntry(std::int32_t storedRow) const;  // StoredRow, out of line
  inline std::uint16_t ColumnXf(std::int32_t storedColumn) const;
  // The pixels of a stored column (0: a column without a stored entry of its own).
  std::int32_t StoredColumnPixels(std::int32_t storedColumn) const;
  inline const model::Cell* StoredCell(const model::RowEntry* row, std::int32_t storedColumn) const;
  [[gnu::noinline]] const model::Cell* CellAt(std::int32_t row, std::int32_t column) const;
  inline const model::Cell* QuickCell(std::int32_t row, std::int32_t column) const;
  inline std::int32_t QuickXfIndex(std::int32_t row, std::int32_t column) const;
  inline std::uint16_t XfIndexAt(std::int32_t row, std::int32_t column) const;
  [[gnu::noinline]] const model::Xf& XfAt(std::int32_t row, std::int32_t column) const;
  inline std::int32_t QuickBorderCode(std::int32_t row, std::int32_t column, std::int32_t index) const;
  [[gnu::noinline]] std::uint8_t BorderCode(std::int32_t row, std::int32_t column, std::int32_t index) const;
  [[gnu::noinline]] std::uint8_t SharedEdgeCode(std::int32_t row, std::int32_t column, std::int32_t index) const;
  void CheckUnprotected() const;
  bool FormatHasBorder(std::uint16_t xf) const;
  const std::vector<std::int32_t>& BorderedColumns() const;
  void ReshapeMerges(bool rows, bool insert, std::int32_t first, std::int32_t last);

  const model::Workbook& book_;
  const model::Sheet& sheet_;
  SheetLimits limits_;
  AxisMap rows_;
  AxisMap columns_;
  // Stored row -> index into the sheet's rows + 1 (0: none), up to the last stored row. A
  // sheet whose rows lie far apart (a cell in row 1048575 and a few at the top) has no such
  // index: its rows are found by bisection, so memory follows the rows stored, not the grid.
  std::vector<std::uint32_t> rowIndex_;
  bool denseRowIndex_ = true;
  MergeIndex merges_;  // the merged areas in the current numbering
  // Per cell format, the line code each Borders index 5 ... 10 reports of the cell's own
  // edges (0 where there is none, the diagonals' flags applied).
  std::vector<std::array<std::uint8_t, 6>> borderCodes_;
  // The stored columns whose column format has a border, found at the first question.
  mutable std::once_flag borderedColumnsOnce_;
  mutable std::vector<std::int32_t> borderedColumns_;
};

}  // namespace gridwright::host
