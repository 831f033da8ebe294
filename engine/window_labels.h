// Writes the run's counts and elapsed time into the window state and tells the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/run_context.h"

namespace gridwright::engine {

void ShowCountLabel(RunContext& run, CountLabel label, std::string_view text);
void ShowCountLabel(RunContext& run, CountLabel label, std::int32_t number);

}  // namespace gridwright::engine
