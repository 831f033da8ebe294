#include "engine/lines/right_edge_keys.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lines/centred_text_continues.h"

namespace gridwright::engine {
namespace {

constexpr std::uint8_t kNoEdge = 0;
constexpr std::uint8_t kErrorValue = 1;
constexpr std::uint8_t kFirstLayer = 2;

template <typename CentredTest>
EdgeKey RightEdgeKeyWith(const RunContext& run, std::int32_t row, std::int32_t column, CentredTest centred) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastColumnOfCell =
      sheet.MergeCells(row, column) ? sheet.MergeArea(row, column).lastColumn : column;
  if (lastColumnOfCell != column) return EdgeKey::None();
  const std::int32_t lineStyle = sheet.BorderLineStyle(row, column, host::kEdgeRight);
  if (lineStyle == kLineStyleNone) return EdgeKey::None();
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
  if (found != keys_.end()) return static_cast<std::uint8_t>(kFirstLayer + (found - keys_.begin()));
  keys_.push_back(key);
  return static_cast<std::uint8_t>(kFirstLayer + keys_.size() - 1);
}

bool RightEdgeKeyTable::Read(RunContext& run) {
  const std::int32_t rows = std::min(run.state.lastRow + 1, host::kMaxRows);
  const std::int32_t columns = run.state.lastColumn;
  rows_ = rows;
  codes_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), kNoEdge);
  keys_.clear();
  lastCode_ = kNoEdge;
  try {
    CentredTextRow centredText(*run.state.worksheet, 1);
    const auto centred = [&centredText](std::int32_t c) { return centredText.Continues(c); };
    for (std::int32_t r = 1; r <= rows; ++r) {
      centredText.MoveToRow(r);
      for (std::int32_t c = 1; c <= columns; ++c) {
        const std::size_t at = Index(r, c);
        try {
          const EdgeKey key = RightEdgeKeyWith(run, r, c, centred);
          if (key.drawn) codes_[at] = Code(key);
        } catch (const host::ErrorValueComparison&) {
          codes_[at] = kErrorValue;
        }
      }
      run.ui.ProcessPendingEvents();
    }
  } catch (const std::exception&) {
    codes_.clear();
    return false;
  }
  return true;
}

EdgeKey RightEdgeKeyTable::At(std::int32_t row, std::int32_t column) const {
  const std::uint8_t code = codes_[Index(row, column)];
  if (code == kNoEdge) return EdgeKey::None();
  if (code == kErrorValue) throw host::ErrorValueComparison();
  return keys_[code - kFirstLayer];
}

}  // namespace gridwright::engine
