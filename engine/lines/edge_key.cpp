/*
 * Builds the key that decides whether neighbouring edges join: the line style alone tells whether
 * there is an edge, and style and weight together pick its layer.
 */
#include "engine/lines/edge_key.h"

#include "engine/lines/border_layer_name.h"

namespace gridwright::engine {

EdgeKey BorderEdgeKeyOfStyle(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge,
                             std::int32_t lineStyle) {
  const std::int32_t weight = run.state.worksheet->BorderWeight(row, column, BordersIndex(edge));
  return EdgeKey::OnLayer(LayerOfBorderStyle(run.drawing, lineStyle, weight), {lineStyle, weight});
}

EdgeKey BorderEdgeKey(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge) {
  const std::int32_t lineStyle = run.state.worksheet->BorderLineStyle(row, column, BordersIndex(edge));
  // Ends before the weight is read; BorderEdgeKeyOfStyle does not test for this style itself.
  if (lineStyle == kLineStyleNone) return EdgeKey::None();
  return BorderEdgeKeyOfStyle(run, row, column, edge, lineStyle);
}

}  // namespace gridwright::engine
