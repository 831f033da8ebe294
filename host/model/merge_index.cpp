#include "host/model/merge_index.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace gridwright::host {
namespace {

// Calls visit(node) for the nodes of a bottom-up segment tree over `leaves` leaves that
// together make up the leaves [first, last).
template <typename Visit>
void ForEachCoveringNode(std::size_t leaves, std::size_t first, std::size_t last, Visit visit) {
  for (first += leaves, last += leaves; first < last; first >>= 1, last >>= 1) {
    if (first & 1) visit(first++);
    if (last & 1) visit(--last);
  }
}

}  // namespace

MergeIndex::MergeIndex(std::vector<CellArea> areas) : areas_(std::move(areas)) {
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 0; i < areas_.size(); ++i) {
    const CellArea& a = areas_[i];
    if (a.firstRow <= a.lastRow && a.firstColumn <= a.lastColumn) order.push_back(i);
  }
  if (order.empty()) return;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return areas_[a].firstRow < areas_[b].firstRow; });
  areaOfRank_ = order;

  for (std::uint32_t area : order) {
    cuts_.push_back(areas_[area].firstColumn);
    cuts_.push_back(areas_[area].lastColumn + 1);
  }
  std::sort(cuts_.begin(), cuts_.end());
  cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
  const std::size_t leaves = cuts_.size() - 1;
  const auto leafOf = [&](std::int32_t column) {
    return static_cast<std::size_t>(std::lower_bound(cuts_.begin(), cuts_.end(), column) - cuts_.begin());
  };

  // Two passes: count each node's ranks, then place them; ranks go in ascending order, so each
  // node's list is sorted.
  std::vector<std::uint32_t> counts(2 * leaves + 1, 0);
  for (std::uint32_t area : order) {
    ForEachCoveringNode(leaves, leafOf(areas_[area].firstColumn), leafOf(areas_[area].lastColumn + 1),
                        [&](std::size_t node) { ++counts[node + 1]; });
  }
  std::partial_sum(counts.begin(), counts.end(), counts.begin());
  nodeStart_ = counts;
  entries_.resize(nodeStart_.back());
  for (std::uint32_t rank = 0; rank < order.size(); ++rank) {
    const CellArea& a = areas_[order[rank]];
    ForEachCoveringNode(leaves, leafOf(a.firstColumn), leafOf(a.lastColumn + 1),
                        [&](std::size_t node) { entries_[counts[node]++] = {a.firstRow, rank}; });
  }
}

const CellArea* MergeIndex::Find(std::int32_t row, std::int32_t column) const {
  if (row >= last_.firstRow && row <= last_.lastRow && column >= last_.firstColumn && column <= last_.lastColumn)
    return last_.area != kNoArea ? &areas_[last_.area] : nullptr;
  return Search(row, column);
}

const CellArea* MergeIndex::Search(std::int32_t row, std::int32_t column) const {
  if (cuts_.empty() || column < cuts_.front() || column >= cuts_.back()) return nullptr;
  const std::size_t leaves = cuts_.size() - 1;
  const std::size_t leaf = static_cast<std::size_t>(std::upper_bound(cuts_.begin(), cuts_.end(), column) - cuts_.begin()) - 1;
  // Among the areas covering the column: the highest rank starting on or above the row, and
  // the first row below it where another one starts (up to there the answer stays the same).
  bool found = false;
  std::uint32_t best = 0;
  std::int32_t fromRow = 1;
  std::int32_t nextStart = std::numeric_limits<std::int32_t>::max();
  for (std::size_t node = leaf + leaves; node >= 1; node >>= 1) {
    const auto begin = entries_.begin() + nodeStart_[node];
    const auto end = entries_.begin() + nodeStart_[node + 1];
    const auto after = std::upper_bound(begin, end, row, [](std::int32_t r, const Entry& e) { return r < e.firstRow; });
    if (after != end) nextStart = std::min(nextStart, after->firstRow);
    if (after != begin && (!found || (after - 1)->rank > best)) {
      best = (after - 1)->rank;
      fromRow = (after - 1)->firstRow;
      found = true;
    }
  }
  Remembered holds{fromRow, nextStart - 1, cuts_[leaf], cuts_[leaf + 1] - 1, kNoArea};
  if (found) {
    const CellArea& area = areas_[areaOfRank_[best]];
    if (area.lastRow >= row) {
      holds.area = areaOfRank_[best];
      holds.lastRow = std::min(holds.lastRow, area.lastRow);
    } else {
      holds.firstRow = area.lastRow + 1;  // below the area, before the next one starts
    }
  }
  last_ = holds;
  return holds.area != kNoArea ? &areas_[holds.area] : nullptr;
}

}  // namespace gridwright::host
