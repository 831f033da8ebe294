// A worksheet whose cells the text tests lay out directly: values with their value texts,
// alignments, orientations, number formats and a font per character. Unlike a workbook read
// from a file it can report constants no file holds (the upward and downward orientations).
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::engine::testing {

// Fills the places in a run list whose characters keep the default formatting: {kPlainFont, bold,
// kPlainFont} makes only the second character bold.
inline constexpr host::CharacterFont kPlainFont{};

// The defaults double as the contents of a cell no test has touched, so changing one can shift the
// result of tests that leave that member unset.
struct TextCell {
  host::CellValue value;
  std::u16string valueText;
  std::int32_t horizontal = 1;     // general
  std::int32_t vertical = -4107;   // bottom
  std::int32_t orientation = -4128;
  std::string numberFormat = "G/標準";
  host::CharacterFont font;                 // the cell's font
  std::vector<host::CharacterFont> runs;    // per UTF-16 position from 1, when the text has runs
  bool wrap = false;
  std::int32_t indent = 0;
  bool shrink = false;
};

class TextTestSheet : public host::Worksheet {
 public:
  // The returned reference stays valid while further cells are added, as inserting into a std::map
  // does not move its elements. A second call for the same cell replaces the value and keeps the
  // formatting.
  TextCell& Text(int row, int column, std::u16string text) {
    TextCell& cell = cells_[{row, column}];
    cell.value.kind = host::ValueKind::Text;
    cell.value.text = texts_.emplace_back(text);
    cell.valueText = std::move(text);
    return cell;
  }
  // `valueText` is the value as the host writes it ("1234", "2024/03/15", "True").
  TextCell& Number(int row, int column, double number, std::u16string valueText,
                   host::ValueKind kind = host::ValueKind::Number) {
    TextCell& cell = cells_[{row, column}];
    // The kind alone tells a date from a number: a date is stored as its day number, 45366 for
    // 2024/03/15.
    cell.value.kind = kind;
    cell.value.number = number;
    cell.valueText = std::move(valueText);
    return cell;
  }
  TextCell& Error(int row, int column) {
    TextCell& cell = cells_[{row, column}];
    cell.value.kind = host::ValueKind::Error;
    cell.value.errorCode = 0x07;
    return cell;
  }
  TextCell& Format(int row, int column) { return cells_[{row, column}]; }
  // Bounds are inclusive. Values placed under the area stay readable, so a test can check that the
  // stage skips them.
  void Merge(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    merges_.push_back({firstRow, firstColumn, lastRow, lastColumn});
  }

  std::string_view Name() const override { return "text"; }
  host::CellValue Value(std::int32_t row, std::int32_t column) const override { return Cell(row, column).value; }
  std::u16string ValueText(std::int32_t row, std::int32_t column) const override {
    const TextCell& cell = Cell(row, column);
    // An error has no text to return, so a stage that reads the text without checking the kind
    // runs into this exception.
    if (cell.value.kind == host::ValueKind::Error) throw host::ErrorValueComparison();
    return cell.valueText;
  }
  std::int32_t EndUp(std::int32_t, std::int32_t) const override { throw Unused(); }
  std::int32_t EndToLeft(std::int32_t, std::int32_t) const override { throw Unused(); }
  bool MergeCells(std::int32_t row, std::int32_t column) const override { return Area(row, column) != nullptr; }
  host::CellArea MergeArea(std::int32_t row, std::int32_t column) const override {
    const host::CellArea* area = Area(row, column);
    return area ? *area : host::CellArea{row, column, row, column};
  }
  std::int32_t HorizontalAlignment(std::int32_t row, std::int32_t column) const override {
    return Cell(row, column).horizontal;
  }
  std::int32_t VerticalAlignment(std::int32_t row, std::int32_t column) const override {
    return Cell(row, column).vertical;
  }
  std::int32_t Orientation(std::int32_t row, std::int32_t column) const override {
    return Cell(row, column).orientation;
  }
  bool WrapText(std::int32_t row, std::int32_t column) const override { return Cell(row, column).wrap; }
  std::int32_t IndentLevel(std::int32_t row, std::int32_t column) const override { return Cell(row, column).indent; }
  bool ShrinkToFit(std::int32_t row, std::int32_t column) const override { return Cell(row, column).shrink; }
  std::int32_t BorderLineStyle(std::int32_t, std::int32_t, std::int32_t) const override { return -4142; }
  std::int32_t BorderWeight(std::int32_t, std::int32_t, std::int32_t) const override { return 2; }
  double RowHeight(std::int32_t) const override { throw Unused(); }
  double ColumnWidth(std::int32_t) const override { throw Unused(); }
  host::CharacterFont CharacterFontAt(std::int32_t row, std::int32_t column, std::int32_t start) const override {
    const TextCell& cell = Cell(row, column);
    // Position 1 is runs[0]; without the test for 1, a start of 0 would pass the size check and
    // read before the first element. With two runs, position 2 gives runs[1], while 0 and 3 give
    // the cell's font.
    if (start >= 1 && static_cast<std::size_t>(start) <= cell.runs.size()) return cell.runs[start - 1];
    return cell.font;
  }
  std::string_view NumberFormatLocal(std::int32_t row, std::int32_t column) const override {
    return Cell(row, column).numberFormat;
  }
  void DeleteColumns(std::int32_t, std::int32_t) override { throw Unused(); }
  void DeleteRows(std::int32_t, std::int32_t) override { throw Unused(); }
  void InsertRows(std::int32_t, std::int32_t) override { throw Unused(); }
  void InsertColumns(std::int32_t, std::int32_t) override { throw Unused(); }
  void SetRowHeight(std::int32_t, double) override { throw Unused(); }
  void SetColumnWidth(std::int32_t, double) override { throw Unused(); }

 private:
  // Makes a test fail as soon as the stage asks for something outside its task; row heights and
  // column widths reach it through the run's grid instead.
  static std::logic_error Unused() { return std::logic_error("not asked by the text stage"); }
  const TextCell& Cell(int row, int column) const {
    // Static, so that the reference returned for an untouched position outlives the call. Using
    // find() instead of operator[] keeps a query from adding cells.
    static const TextCell kEmpty;
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? kEmpty : found->second;
  }
  // Null when no area holds the cell; where areas overlap, the one merged first wins. A later
  // Merge() may move the elements, so the pointer is for immediate use.
  const host::CellArea* Area(int row, int column) const {
    for (const host::CellArea& area : merges_) {
      if (row >= area.firstRow && row <= area.lastRow && column >= area.firstColumn && column <= area.lastColumn) {
        return &area;
      }
    }
    return nullptr;
  }

  std::map<std::pair<int, int>, TextCell> cells_;
  std::vector<host::CellArea> merges_;
  // A deque, because adding at the end leaves references to the earlier strings valid; a growing
  // vector would move them.
  std::deque<std::u16string> texts_;
};

}  // namespace gridwright::engine::testing
