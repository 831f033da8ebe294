// A worksheet whose answers the test sets directly, cell by cell and edge by edge. Unlike a
// workbook read from a file it can report border styles no file can hold, and it shares no
// edges between neighbours: each cell reports exactly what it was given.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::engine::testing {

// Reported for an edge that was never set, which is how a stage sees that there is no border.
inline constexpr int kLineStyleNone = -4142;

struct Style {
  int lineStyle;
  int weight;
};
// Thin and thick share line style 1 and differ only in weight, so a test can mix them to see
// whether a change of weight alone splits a line.
inline constexpr Style kThin{1, 2};
inline constexpr Style kThick{1, 4};
inline constexpr Style kDottedMedium{-4118, -4138};  // no layer of its own

// The setters store answers under the cell, or the cell and edge, and return the sheet so that
// calls chain; the overrides look them up and fall back to a default. Queries the line stages have
// no need of throw instead of returning an invented answer.
class FakeSheet : public host::Worksheet {
 public:
  // Setting the same edge again replaces its style; other edges of the cell are kept.
  FakeSheet& Border(int row, int column, int index, Style style = kThin) {
    borders_[{row, column, index}] = style;
    return *this;
  }
  // Both corners belong to the area. Borders and fills of the cells inside stay as set, so a test
  // can give inner cells edges that a stage has to ignore.
  FakeSheet& Merge(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    merges_.push_back({firstRow, firstColumn, lastRow, lastColumn});
    return *this;
  }
  FakeSheet& Alignment(int row, int column, int horizontal) {
    alignments_[{row, column}] = horizontal;
    return *this;
  }
  FakeSheet& Text(int row, int column, std::u16string text) {
    host::CellValue value;
    value.kind = host::ValueKind::Text;
    // The string is put in texts_ first and the value set from the element there. Adding to the
    // end of a deque leaves references to earlier elements valid, which a growing vector would
    // not.
    value.text = texts_.emplace_back(std::move(text));
    values_[{row, column}] = value;
    return *this;
  }
  FakeSheet& Fill(int row, int column, std::int32_t color) {
    fills_[{row, column}] = color;
    return *this;
  }
  // Makes every border read of the cell fail, as a host call that goes wrong.
  FakeSheet& FailingBorders(int row, int column) {
    // Only one cell can fail at a time: a second call moves the failure.
    failingBorders_ = {row, column};
    return *this;
  }
  FakeSheet& Error(int row, int column) {
    host::CellValue value;
    value.kind = host::ValueKind::Error;
    value.errorCode = 0x07;
    values_[{row, column}] = value;
    return *this;
  }

  std::string_view Name() const override { return "fake"; }
  host::CellValue Value(std::int32_t row, std::int32_t column) const override {
    const auto found = values_.find({row, column});
    return found == values_.end() ? host::CellValue{} : found->second;
  }
  std::u16string ValueText(std::int32_t, std::int32_t) const override { throw Unused(); }
  std::int32_t EndUp(std::int32_t, std::int32_t) const override { throw Unused(); }
  std::int32_t EndToLeft(std::int32_t, std::int32_t) const override { throw Unused(); }
  bool MergeCells(std::int32_t row, std::int32_t column) const override { return Area(row, column) != nullptr; }
  // An unmerged cell is its own area, so (4,5) gives 4,5,4,5 and callers need no special case.
  host::CellArea MergeArea(std::int32_t row, std::int32_t column) const override {
    const host::CellArea* area = Area(row, column);
    return area ? *area : host::CellArea{row, column, row, column};
  }
  std::int32_t HorizontalAlignment(std::int32_t row, std::int32_t column) const override {
    ++horizontalAlignmentReads;
    const auto found = alignments_.find({row, column});
    // This default, like the fixed vertical alignment and orientation below, matches what a built
    // workbook reports for a cell with no alignment set.
    return found == alignments_.end() ? 1 : found->second;
  }
  std::int32_t VerticalAlignment(std::int32_t, std::int32_t) const override { return -4107; }
  std::int32_t Orientation(std::int32_t, std::int32_t) const override { return -4128; }
  std::int32_t BorderLineStyle(std::int32_t row, std::int32_t column, std::int32_t index) const override {
    // Checked before the lookup, so the read throws even for an edge that was given a style.
    if (std::pair(row, column) == failingBorders_) throw std::runtime_error("the border read failed");
    const auto found = borders_.find({row, column, index});
    return found == borders_.end() ? kLineStyleNone : found->second.lineStyle;
  }
  std::int32_t BorderWeight(std::int32_t row, std::int32_t column, std::int32_t index) const override {
    const auto found = borders_.find({row, column, index});
    // An unset edge has the same weight as kThin; only the line style tells the two apart.
    return found == borders_.end() ? 2 : found->second.weight;
  }
  double RowHeight(std::int32_t) const override { throw Unused(); }
  double ColumnWidth(std::int32_t) const override { throw Unused(); }
  host::CharacterFont CharacterFontAt(std::int32_t, std::int32_t, std::int32_t) const override { throw Unused(); }
  std::string_view NumberFormatLocal(std::int32_t, std::int32_t) const override { return "G/標準"; }
  host::CellInterior Interior(std::int32_t row, std::int32_t column) const override {
    const auto found = fills_.find({row, column});
    // Having an entry is what makes a cell filled, so colour 0 is still a fill. A merged cell
    // reports its own entry, not that of the area's first cell.
    return found == fills_.end() ? host::CellInterior{} : host::CellInterior{true, found->second};
  }
  void DeleteColumns(std::int32_t, std::int32_t) override { throw Unused(); }
  void DeleteRows(std::int32_t, std::int32_t) override { throw Unused(); }
  void InsertRows(std::int32_t, std::int32_t) override { throw Unused(); }
  void InsertColumns(std::int32_t, std::int32_t) override { throw Unused(); }
  void SetRowHeight(std::int32_t, double) override { throw Unused(); }
  void SetColumnWidth(std::int32_t, double) override { throw Unused(); }

  // Lets a test count how often a stage asks; mutable because the counting read is const.
  mutable int horizontalAlignmentReads = 0;

 private:
  static std::logic_error Unused() { return std::logic_error("not asked by the line stages"); }
  // Returns the first area added that contains the cell, or null. The pointer goes into merges_,
  // so a later Merge can invalidate it.
  const host::CellArea* Area(int row, int column) const {
    for (const host::CellArea& area : merges_) {
      if (row >= area.firstRow && row <= area.lastRow && column >= area.firstColumn && column <= area.lastColumn) {
        return &area;
      }
    }
    return nullptr;
  }

  std::map<std::tuple<int, int, int>, Style> borders_;
  std::vector<host::CellArea> merges_;
  std::map<std::pair<int, int>, int> alignments_;
  std::map<std::pair<int, int>, host::CellValue> values_;
  std::map<std::pair<int, int>, std::int32_t> fills_;
  std::deque<std::u16string> texts_;
  // Tests number rows and columns from 1, so 0,0 means that no cell fails.
  std::pair<int, int> failingBorders_{0, 0};
};

}  // namespace gridwright::engine::testing
