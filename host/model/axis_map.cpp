/*
 * Maps the positions of a reshaped axis to stored ones through an ordered list of segments.
 * Between calls the segments join without gaps and cover 1 to size_. Insert and Delete split
 * segments at the edges of the range, change the list and let Renumber restore that rule. The
 * cached stretch behind StoredAt is worked out again after every edit.
 */
#include "host/model/axis_map.h"

#include <algorithm>

namespace gridwright::host {

AxisMap::AxisMap(std::int32_t size) : size_(size) {
  segments_.push_back({1, size, 1, false, 0});
  FindLongestShiftedStretch();
}

// Setting a size splits segments without changing the numbering, so neighbouring stored
// segments with one shift are taken together.
void AxisMap::FindLongestShiftedStretch() {
  // Starts as an empty range, so StoredInStretch answers 0 if nothing stored is left.
  shiftedFirst_ = 1;
  shiftedLast_ = 0;
  shift_ = 0;
  std::size_t i = 0;
  while (i < segments_.size()) {
    if (segments_[i].storedFirst == 0) {
      ++i;
      continue;
    }
    const std::int32_t shift = segments_[i].storedFirst - segments_[i].viewFirst;
    const std::int32_t first = segments_[i].viewFirst;
    std::int32_t last = first + segments_[i].count - 1;
    for (++i; i < segments_.size() && segments_[i].storedFirst != 0 &&
              segments_[i].storedFirst - segments_[i].viewFirst == shift;
         ++i) {
      last = segments_[i].viewFirst + segments_[i].count - 1;
    }
    // The empty range measures -1, so even a single position beats it; on a tie the earlier
    // stretch stays.
    if (last - first > shiftedLast_ - shiftedFirst_) {
      shiftedFirst_ = first;
      shiftedLast_ = last;
      shift_ = shift;
    }
  }
}

std::size_t AxisMap::SegmentIndex(std::int32_t view) const {
  // A prepared sheet has three or four segments: a straight look is quicker than a search.
  if (segments_.size() <= 8) {
    std::size_t i = segments_.size() - 1;
    while (i > 0 && segments_[i].viewFirst > view) --i;
    return i;
  }
  // Finds the first segment that starts after `view`; the one before it holds `view`. The first
  // segment starts at 1, so there is one for any view from 1 up.
  const auto it = std::upper_bound(segments_.begin(), segments_.end(), view,
                                   [](std::int32_t v, const Segment& s) { return v < s.viewFirst; });
  return static_cast<std::size_t>(it - segments_.begin()) - 1;
}

AxisMap::Position AxisMap::Find(std::int32_t view) const {
  if (view < 1 || view > size_) return {};
  const Segment& s = segments_[SegmentIndex(view)];
  // In a segment with viewFirst 2 and storedFirst 1, view 5 is stored position 4.
  return {s.storedFirst == 0 ? 0 : s.storedFirst + (view - s.viewFirst), s.hasSize, s.size};
}

std::size_t AxisMap::SplitAt(std::int32_t view) {
  if (view > size_) return segments_.size();
  const std::size_t index = SegmentIndex(view);
  Segment& s = segments_[index];
  if (s.viewFirst == view) return index;
  // Copied because the insert below may move the vector's storage and leave `s` dangling.
  // Splitting ten positions from 1 at view 4 leaves a head of 3 and a tail of 7, stored from 4.
  Segment tail = s;
  const std::int32_t headCount = view - s.viewFirst;
  tail.viewFirst = view;
  tail.count = s.count - headCount;
  if (tail.storedFirst != 0) tail.storedFirst += headCount;
  s.count = headCount;
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index) + 1, tail);
  return index + 1;
}

// Trusts only the order and the counts. With size 10, an inserted 1 before a segment of 10 cuts
// that segment to 9.
void AxisMap::Renumber() {
  std::int32_t next = 1;
  std::vector<Segment> kept;
  kept.reserve(segments_.size());
  for (Segment s : segments_) {
    if (next > size_) break;
    s.viewFirst = next;
    s.count = std::min(s.count, size_ - next + 1);
    next += s.count;
    kept.push_back(s);
  }
  segments_ = std::move(kept);
  FindLongestShiftedStretch();
}

void AxisMap::Delete(std::int32_t first, std::int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, size_);
  if (first > last) return;
  const std::size_t begin = SplitAt(first);
  // This split lies after `begin`, so that index stays valid.
  const std::size_t end = SplitAt(last + 1);
  segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(begin),
                  segments_.begin() + static_cast<std::ptrdiff_t>(end));
  // The viewFirst of 0 is provisional; Renumber sets it.
  segments_.push_back({0, last - first + 1, 0, false, 0});
  Renumber();
}

void AxisMap::Insert(std::int32_t first, std::int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, size_);
  if (first > last) return;
  const std::size_t at = SplitAt(first);
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), Segment{first, last - first + 1, 0, false, 0});
  Renumber();
}

void AxisMap::SetSize(std::int32_t view, double size) {
  if (view < 1 || view > size_) return;
  const std::size_t index = SplitAt(view);
  // Cuts off the positions after `view`, so the size applies to this one alone; `index` is not
  // moved by it.
  SplitAt(view + 1);
  segments_[index].hasSize = true;
  segments_[index].size = size;
  FindLongestShiftedStretch();
}

}  // namespace gridwright::host
