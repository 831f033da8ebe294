/*
 * Finds the layer of a cell edge's border: line style and weight give a row of the border-style
 * table, and that row indexes the drawing's layer selectors.
 */
#include "engine/lines/border_layer_name.h"

#include "engine/lines/border_style_table.h"
#include "engine/lines/style_layer_name.h"

namespace gridwright::engine {

std::string_view LayerOfBorderStyle(const DrawingSettings& drawing, std::int32_t lineStyle, std::int32_t weight) {
  const int row = BorderStyleRow(lineStyle, weight);
  // Rows count from 1, so 0 must leave before the lookup.
  if (row == 0) return {};
  return StyleLayerName(drawing, drawing.borderStyleOnLineLayer[static_cast<std::size_t>(row)]);
}

// Needs run.state.worksheet to be set.
std::string_view BorderLayerName(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t index = BordersIndex(edge);
  return LayerOfBorderStyle(run.drawing, sheet.BorderLineStyle(row, column, index),
                            sheet.BorderWeight(row, column, index));
}

}  // namespace gridwright::engine
