#include "engine/lines/right_edge_keys.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lines/centred_text_continues.h"
#include "engine/lines/merge_area_bounds.h"

namespace gridwright::engine {
namespace {

constexpr std::uint8_t kNoEdge = 0;
constexpr std::uint8_t kErrorValue = 1;
constexpr std::uint8_t kFirstLayer = 2;

template <typename CentredTest>
EdgeKey RightEdgeKeyWith(const RunContext& run, std::int32_t row, std::int32_t column, CentredTest centred) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastColumnOfCell =
      sheet.MergeCells(row, column) ? MergeAreaBounds(sheet, row, column).lastColumn : column;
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

std::uint8_t RightEdgeKeyTable::Code(std::string_view layer) {
  const auto found = std::find(layers_.begin(), layers_.end(), layer);
  if (found != layers_.end()) return static_cast<std::uint8_t>(kFirstLayer + (found - layers_.begin()));
  layers_.push_back(layer);
  return static_cast<std::uint8_t>(kFirstLayer + layers_.size() - 1);
}

bool RightEdgeKeyTable::Read(RunContext& run) {
  const std::int32_t rows = std::min(run.state.lastRow + 1, host::kMaxRows);
  columns_ = run.state.lastColumn;
  codes_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_), kNoEdge);
  layers_.clear();
  try {
    std::size_t at = 0;
    for (std::int32_t r = 1; r <= rows; ++r) {
      CentredTextRow centredText(*run.state.worksheet, r);
      const auto centred = [&centredText](std::int32_t c) { return centredText.Continues(c); };
      for (std::int32_t c = 1; c <= columns_; ++c, ++at) {
        try {
          const EdgeKey key = RightEdgeKeyWith(run, r, c, centred);
          if (key.drawn) codes_[at] = Code(key.layer);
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
  const std::uint8_t code = codes_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
                                   static_cast<std::size_t>(column - 1)];
  if (code == kNoEdge) return EdgeKey::None();
  if (code == kErrorValue) throw host::ErrorValueComparison();
  return EdgeKey::OnLayer(layers_[code - kFirstLayer]);
}

}  // namespace gridwright::engine
