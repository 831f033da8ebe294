// The two ways of drawing a sheet. Classic is the drawing the script has always held, byte for
// byte. Sheet look draws what the sheet shows: columns at their true width, wrapped texts as
// wrapped multiline text, and the formatting the classic drawing leaves out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gridwright::engine {

enum class DrawingLook : std::uint8_t { Classic, Sheet };

// A pixel of the sheet at 100% zoom and 96 dpi, in points.
inline constexpr double kPointsPerPixel = 0.75;

// "classic" and "sheet", as the command line and the settings name them.
inline std::optional<DrawingLook> DrawingLookNamed(std::string_view name) {
  if (name == "classic") return DrawingLook::Classic;
  if (name == "sheet") return DrawingLook::Sheet;
  return std::nullopt;
}

}  // namespace gridwright::engine
