/*
 * Picks one of two layer names from the settings by comparing the selector with -1.
 */
#include "engine/lines/style_layer_name.h"

namespace gridwright::engine {

std::string_view StyleLayerName(const DrawingSettings& drawing, std::int16_t selector) {
  return selector == -1 ? std::string_view(drawing.lineLayer) : std::string_view(drawing.alternateLineLayer);
}

}  // namespace gridwright::engine
