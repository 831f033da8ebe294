// The rows (or columns) of a reshaped sheet as segments of stored positions: deleting and
// inserting whole rows edits a handful of segments instead of moving the cells.
#pragma once

#include <cstdint>
#include <vector>

namespace gridwright::host {

class AxisMap {
 public:
  explicit AxisMap(std::int32_t size);

  struct Segment {
    std::int32_t viewFirst = 1;
    std::int32_t count = 0;
    std::int32_t storedFirst = 0;  // 0: inserted positions, with nothing stored
    bool hasSize = false;          // a size set after opening (RowHeight := / ColumnWidth :=)
    double size = 0;
  };

  struct Position {
    std::int32_t stored = 0;  // 0 for an inserted position or one outside the sheet
    bool hasSize = false;
    double size = 0;
  };

  std::int32_t size() const { return size_; }
  Position Find(std::int32_t view) const;
  // Find(view).stored, without a search inside the longest stretch of positions that keep one
  // distance to their stored numbers: all of them before any reshaping, all but the inserted
  // margin once a sheet has been prepared.
  std::int32_t StoredAt(std::int32_t view) const {
    const std::int32_t stored = StoredInStretch(view);
    return stored != 0 ? stored : Find(view).stored;
  }
  // The same inside that stretch, 0 outside it.
  std::int32_t StoredInStretch(std::int32_t view) const {
    return view >= shiftedFirst_ && view <= shiftedLast_ ? view + shift_ : 0;
  }
  // The index of the segment holding `view` (view within 1 ... size).
  std::size_t SegmentIndex(std::int32_t view) const;
  const std::vector<Segment>& segments() const { return segments_; }

  // Positions past the end fall off; deletion leaves fresh inserted positions at the end.
  void Delete(std::int32_t first, std::int32_t last);
  void Insert(std::int32_t first, std::int32_t last);
  void SetSize(std::int32_t view, double size);

 private:
  // Makes a segment start at `view` and returns its index (segments().size() past the end).
  std::size_t SplitAt(std::int32_t view);
  void Renumber();
  void FindLongestShiftedStretch();

  std::int32_t size_;
  std::vector<Segment> segments_;
  std::int32_t shiftedFirst_ = 1;
  std::int32_t shiftedLast_ = 0;
  std::int32_t shift_ = 0;
};

}  // namespace gridwright::host
