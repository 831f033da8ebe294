// The layer of one cell edge's border.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/lines/border_edge.h"
#include "engine/run_context.h"

namespace gridwright::engine {

// The layer of a border of this (LineStyle, Weight): the style's layer when the style is in
// the border-style table, the empty text otherwise (a border without a line included).
std::string_view LayerOfBorderStyle(const DrawingSettings& drawing, std::int32_t lineStyle, std::int32_t weight);

// The same for the border `edge` of cell (row, column) of the run's worksheet.
std::string_view BorderLayerName(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge);

}  // namespace gridwright::engine
