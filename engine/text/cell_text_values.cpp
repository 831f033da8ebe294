#include "engine/text/cell_text_values.h"

#include <array>
#include <string_view>

#include "engine/text/host_constants.h"
#include "engine/text/sheet_look_text.h"

namespace gridwright::engine {

bool NeedsMultilineText(const RunContext& run, std::int32_t row, std::int32_t column) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::u16string text = sheet.ValueText(row, column);
  if (text.find(u'\n') != std::u16string::npos || run.drawing.mtextOnly) return true;
  if (SheetLookWraps(run, row, column)) return true;
  if (sheet.HorizontalAlignment(row, column) == kAlignJustify &&
      sheet.Orientation(row, column) != kOrientationVertical) {
    return true;
  }
  if (run.drawing.superSubscriptEnabled) {
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t k = 1; k <= length; ++k) {
      const host::CharacterFont font = sheet.CharacterFontAt(row, column, k);
      if (font.superscript || font.subscript) return true;
    }
  }
  return false;
}

float CellTextHeight(const RunContext& run, std::int32_t row, std::int32_t column) {
  const auto size = static_cast<float>(run.state.worksheet->CharacterFontAt(row, column, 1).size);
  return static_cast<float>(static_cast<double>(run.drawing.drawingScale) * static_cast<double>(size) *
                            static_cast<double>(run.fine.textHeightFactor));
}

std::int32_t CellTextAngle(std::int32_t orientation) {
  switch (orientation) {
    case kOrientationHorizontal: return 0;
    case kOrientationVertical: return 270;
    case kOrientationUpward: return 90;
    case kOrientationDownward: return -90;
    default: return orientation;
  }
}

std::int32_t CellTextAngle(const RunContext& run, std::int32_t row, std::int32_t column) {
  return CellTextAngle(run.state.worksheet->Orientation(row, column));
}

const std::string& CellTextStyle(const RunContext& run, std::int32_t row, std::int32_t column) {
  return run.state.worksheet->Orientation(row, column) == kOrientationVertical ? run.drawing.verticalTextStyle
                                                                               : run.drawing.horizontalTextStyle;
}

std::string LineSpacingFactorText(const RunContext& run) {
  struct Item {
    std::string_view choice, factor;
  };
  static constexpr std::array<Item, 6> kItems = {{
      {"0.9 行 (0.9x)", "0.9x"},
      {" 1  行 (1.0x)", "1.0x"},
      {"1.1 行 (1.1x)", "1.1x"},
      {"1.25行(1.25x)", "1.25x"},
      {"1.5 行 (1.5x)", "1.5x"},
      {" 2  行 (2.0x)", "2.0x"},
  }};
  for (const Item& item : kItems) {
    if (run.fine.lineSpacingChoice == item.choice) return std::string(item.factor);
  }
  return {};
}

}  // namespace gridwright::engine
