// A worksheet that answers every question as another one does, except that it never tells
// where the cells with a border or a value are: the line stages then visit every cell of the
// drawing extent, as they did before they stepped over the empty ones. The reference the
// stepping walks are compared with.
#pragma once

#include "host/worksheet.h"

namespace gridwright::testing_support {

// The difference from the wrapped sheet lies in what is not overridden: the question where filled
// cells are is left to the base class. A virtual function with a default body that is added to
// host::Worksheet has to be forwarded here as well, unless it answers that question. The compiler
// does not report a missing one, and a comparison could then differ for a reason unrelated to the
// walk.
class EveryCellSheet final : public host::Worksheet {
 public:
  // Keeps a reference and copies nothing, so the wrapped sheet must outlive this object.
  explicit EveryCellSheet(host::Worksheet& sheet) : sheet_(sheet) {}

  // The view refers to text held elsewhere, so it is valid no longer than the one the wrapped
  // sheet returns.
  std::string_view Name() const override { return sheet_.Name(); }
  host::SheetLimits Limits() const override { return sheet_.Limits(); }
  host::CellValue Value(std::int32_t r, std::int32_t c) const override { return sheet_.Value(r, c); }
  std::u16string ValueText(std::int32_t r, std::int32_t c) const override { return sheet_.ValueText(r, c); }
  std::int32_t EndUp(std::int32_t r, std::int32_t c) const override { return sheet_.EndUp(r, c); }
  std::int32_t EndToLeft(std::int32_t r, std::int32_t c) const override { return sheet_.EndToLeft(r, c); }
  bool MergeCells(std::int32_t r, std::int32_t c) const override { return sheet_.MergeCells(r, c); }
  host::CellArea MergeArea(std::int32_t r, std::int32_t c) const override { return sheet_.MergeArea(r, c); }
  std::int32_t HorizontalAlignment(std::int32_t r, std::int32_t c) const override { return sheet_.HorizontalAlignment(r, c); }
  std::int32_t VerticalAlignment(std::int32_t r, std::int32_t c) const override { return sheet_.VerticalAlignment(r, c); }
  std::int32_t Orientation(std::int32_t r, std::int32_t c) const override { return sheet_.Orientation(r, c); }
  // Row, column and border index share one type, so the compiler would not notice if two of them
  // were swapped.
  std::int32_t BorderLineStyle(std::int32_t r, std::int32_t c, std::int32_t i) const override {
    return sheet_.BorderLineStyle(r, c, i);
  }
  std::int32_t BorderWeight(std::int32_t r, std::int32_t c, std::int32_t i) const override {
    return sheet_.BorderWeight(r, c, i);
  }
  double RowHeight(std::int32_t r) const override { return sheet_.RowHeight(r); }
  double ColumnWidth(std::int32_t c) const override { return sheet_.ColumnWidth(c); }
  host::CharacterFont CharacterFontAt(std::int32_t r, std::int32_t c, std::int32_t s) const override {
    return sheet_.CharacterFontAt(r, c, s);
  }
  std::string_view NumberFormatLocal(std::int32_t r, std::int32_t c) const override { return sheet_.NumberFormatLocal(r, c); }
  bool WrapText(std::int32_t r, std::int32_t c) const override { return sheet_.WrapText(r, c); }
  std::int32_t IndentLevel(std::int32_t r, std::int32_t c) const override { return sheet_.IndentLevel(r, c); }
  bool ShrinkToFit(std::int32_t r, std::int32_t c) const override { return sheet_.ShrinkToFit(r, c); }
  // Passed on as one question, not put together from BorderLineStyle and BorderWeight, so the
  // caller gets exactly the wrapped sheet's answer.
  BorderAnswers Borders(std::int32_t r, std::int32_t c) const override { return sheet_.Borders(r, c); }
  std::int32_t ColumnPixelWidth(std::int32_t c) const override { return sheet_.ColumnPixelWidth(c); }
  std::int32_t SameFontUntil(std::int32_t r, std::int32_t c, std::int32_t start, std::int32_t length) const override {
    return sheet_.SameFontUntil(r, c, start, length);
  }
  host::CellInterior Interior(std::int32_t r, std::int32_t c) const override { return sheet_.Interior(r, c); }
  // This and the other edits change the wrapped sheet itself. Two runs that are to be compared
  // cannot share one sheet if the first edits it, since the second would start from the changed
  // rows and columns.
  void DeleteColumns(std::int32_t first, std::int32_t last) override { sheet_.DeleteColumns(first, last); }
  void DeleteRows(std::int32_t first, std::int32_t last) override { sheet_.DeleteRows(first, last); }
  void InsertRows(std::int32_t first, std::int32_t last) override { sheet_.InsertRows(first, last); }
  void InsertColumns(std::int32_t first, std::int32_t last) override { sheet_.InsertColumns(first, last); }
  void SetRowHeight(std::int32_t r, double points) override { sheet_.SetRowHeight(r, points); }
  void SetColumnWidth(std::int32_t c, double characters) override { sheet_.SetColumnWidth(c, characters); }

 private:
  // Not const, because the edits go through it. The const questions read the sheet's present
  // state, including changes made to it directly.
  host::Worksheet& sheet_;
};

}  // namespace gridwright::testing_support
