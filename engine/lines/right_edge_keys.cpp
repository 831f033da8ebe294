/*
 * Works out which cells own a drawn right edge, either for one cell or for the whole extent in a
 * table. Both ways go through the same test and differ only in how they ask about centred text.
 * Read walks the sheet row by row, turns each drawn key into a one-byte code and files it under
 * its column. The codes index keys_, so keys_, lastCode_ and columns_ are reset together at the
 * start of each reading.
 */
#include "engine/lines/right_edge_keys.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lines/cells_to_visit.h"
#include "engine/lines/centred_text_continues.h"

namespace gridwright::engine {
namespace {

template <typename CentredTest>
EdgeKey RightEdgeKeyWith(const RunContext& run, std::int32_t row, std::int32_t column, CentredTest centred) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastColumnOfCell =
      sheet.MergeCells(row, column) ? sheet.MergeArea(row, column).lastColumn : column;
  if (lastColumnOfCell != column) return EdgeKey::None();
  const std::int32_t lineStyle = sheet.BorderLineStyle(row, column, host::kEdgeRight);
  if (lineStyle == kLineStyleNone) return EdgeKey::None();
  // Asked last, because this test may throw on an error value: a cell without a border line never
  // gets that far and so records no error.
  if (centred(column)) return EdgeKey::None();
  return BorderEdgeKeyOfStyle(run, row, column, BorderEdge::Right, lineStyle);
}

}  // namespace

EdgeKey RightEdgeKeyDrawnHere(const RunContext& run, std::int32_t row, std::int32_t column) {
  const host::Worksheet& sheet = *run.state.worksheet;
  return RightEdgeKeyWith(run, row, column,
                          [&sheet, row](std::int32_t c) { return CentredTextContinues(sheet, row, c); });
}

namespace {
// Edges that pass share one code, and KeyOf returns the same stored key for them.
bool SameKeyAndLook(const EdgeKey& a, const EdgeKey& b) { return a == b && a.look == b.look; }
}  // namespace

std::uint8_t RightEdgeKeyTable::Code(const EdgeKey& key) {
  // Neighbouring edges mostly share their layer and look.
  if (lastCode_ != kNoEdge && SameKeyAndLook(keys_[lastCode_ - kFirstLayer], key)) return lastCode_;
  lastCode_ = NewOrKnownCode(key);
  return lastCode_;
}

std::uint8_t RightEdgeKeyTable::NewOrKnownCode(const EdgeKey& key) {
  const auto found = std::find_if(keys_.begin(), keys_.end(),
                                  [&key](const EdgeKey& known) { return SameKeyAndLook(known, key); });
  // Codes 0 and 1 are taken, so the third distinct key, at index 2, gets code 4.
  if (found != keys_.end()) return static_cast<std::uint8_t>(kFirstLayer + (found - keys_.begin()));
  keys_.push_back(key);
  return static_cast<std::uint8_t>(kFirstLayer + keys_.size() - 1);
}

bool RightEdgeKeyTable::Read(RunContext& run) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t rows = std::min(run.state.lastRow + 1, sheet.Limits().rows);
  const std::int32_t columns = run.state.lastColumn;
  // Element 0 stays empty, so that a column's number is its index.
  columns_.assign(static_cast<std::size_t>(columns) + 1, {});
  keys_.clear();
  lastCode_ = kNoEdge;
  std::vector<std::int32_t> candidates;
  std::vector<std::int32_t> visited;
  try {
    CentredTextRow centredText(sheet, 1, columns);
    const auto centred = [&centredText](std::int32_t c) { return centredText.Continues(c); };
    for (std::int32_t r = 1; r <= rows; ++r) {
      // The cells right of the extent count too: a left border there is the right edge of
      // the extent's last column.
      CellsWithBorderOrValue(sheet, r, std::min(columns + 1, sheet.Limits().columns), candidates);
      WithLeftNeighbours(candidates, columns, visited);
      // Must come before the centred tests of this row; rows with nothing to visit skip the move.
      if (!visited.empty()) centredText.MoveToRow(r);
      for (const std::int32_t c : visited) {
        std::uint8_t code = kNoEdge;
        try {
          const EdgeKey key = RightEdgeKeyWith(run, r, c, centred);
          if (key.drawn) code = Code(key);
        } catch (const host::ErrorValueComparison&) {
          // An error value is kept as an entry of its cell and the reading goes on; other failures
          // reach the outer catch and discard the table.
          code = kErrorValue;
        }
        // Rows are visited in ascending order, so appending keeps each column sorted.
        if (code != kNoEdge) columns_[static_cast<std::size_t>(c)].push_back({r, code});
      }
      run.ui.ProcessPendingEvents();
    }
  } catch (const std::exception&) {
    // Column must not be called after this, as no element is left to index.
    columns_.clear();
    return false;
  }
  return true;
}

}  // namespace gridwright::engine
