// One line segment of a line stage, with the layer switch in front of it when needed.
#pragma once

#include <span>
#include <string_view>

#include "engine/drawing.h"
#include "engine/run_context.h"

namespace gridwright::engine {

// Makes `layer` current first when it differs from the run's currentLayer (exact comparison),
// then draws from (x1, y1) to (x2, y2): scaled sheet positions, y measured downwards. The
// stretches hold the looks of the edges the line is made of (the last ends at (x2, y2)).
void WriteBorderLine(RunContext& run, std::string_view layer, float x1, float y1, float x2, float y2,
                     std::span<const BorderStretch> stretches);

// A line of one look.
void WriteBorderLine(RunContext& run, std::string_view layer, BorderLook look, float x1, float y1, float x2,
                     float y2);

}  // namespace gridwright::engine
