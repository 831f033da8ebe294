// Which merged area covers a cell, answered from the areas themselves in logarithmic time,
// whatever their number, size or the sheet's grid size.
//
// Excel never stores overlapping merges, but a damaged or crafted file can. Their rule: in the
// cell's column, the area that starts on the cell's row or nearest above it (of areas starting
// on the same row, the one stored last) answers; the cell is merged when that area reaches
// down to its row. An area starting further up that also covers the cell does not count.
#pragma once

#include <cstdint>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::host {

class MergeIndex {
 public:
  MergeIndex() = default;
  // The areas in their stored order; areas with an empty or reversed range are never found.
  explicit MergeIndex(std::vector<CellArea> areas);

  // The area that covers the cell, or null. Remembers the stretch of rows and columns the
  // answer holds for, so that the next question about a neighbouring cell (the conversion's
  // scans go cell by cell) costs a comparison; not to be asked from two threads at once.
  const CellArea* Find(std::int32_t row, std::int32_t column) const;

  const std::vector<CellArea>& areas() const { return areas_; }

 private:
  // The areas are ranked by first row, ties in stored order. Over the columns, cut where an
  // area starts or ends, lies a segment tree: each area's rank is kept at the few nodes that
  // together make up its column range, so that a column's path from leaf to root meets the
  // rank of every area covering it, each node's ranks in ascending order.
  struct Entry {
    std::int32_t firstRow;  // of the area of this rank, kept here so that a search reads one array
    std::uint32_t rank;
  };
  // The last answer and where it holds: the columns [firstColumn, lastColumn] of one leaf and
  // the rows [firstRow, lastRow].
  static constexpr std::uint32_t kNoArea = 0xFFFFFFFF;
  struct Remembered {
    std::int32_t firstRow = 1, lastRow = 0, firstColumn = 1, lastColumn = 0;
    std::uint32_t area = kNoArea;  // an index, so that a copied index remembers correctly too
  };

  const CellArea* Search(std::int32_t row, std::int32_t column) const;

  std::vector<CellArea> areas_;
  std::vector<std::uint32_t> areaOfRank_;
  std::vector<std::int32_t> cuts_;        // ascending column numbers; leaf i is [cuts_[i], cuts_[i + 1])
  std::vector<std::uint32_t> nodeStart_;  // node n's entries: entries_[nodeStart_[n] ... nodeStart_[n + 1])
  std::vector<Entry> entries_;
  mutable Remembered last_;
};

}  // namespace gridwright::host
