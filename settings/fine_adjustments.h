// The persisted numeric and on/off settings that tune how a sheet is redrawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gridwright::settings {

// The line-spacing items, in the order the fine-adjustment dialog lists them (spaces matter).
inline const std::array<std::string, 6> kLineSpacingItems = {
    "0.9 行 (0.9x)", " 1  行 (1.0x)", "1.1 行 (1.1x)", "1.25行(1.25x)", "1.5 行 (1.5x)", " 2  行 (2.0x)"};

struct FineAdjustments {
  float textHeightFactor = 0.7f;
  float supSubHeightFactor = 0.5f;
  float columnWidthFactor = 6.1f;
  std::string lineSpacingChoice = " 1  行 (1.0x)";  // UTF-8
  std::int16_t verticalToFullWidth = 1;
  std::int16_t underlineEnabled = 1;
  std::int16_t colorTextEnabled = 1;
  float leftMargin = 2;
  float rightMargin = 2;
  float justifyMargin = 2;
  float topMargin = 2;
  float bottomMargin = 2;
};

// Sets every field to its default at once.
void ResetFineAdjustments(FineAdjustments& adjustments);

}  // namespace gridwright::settings
