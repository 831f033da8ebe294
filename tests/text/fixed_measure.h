// A text measure of fixed advances for the text tests: East Asian characters (and surrogate
// pairs) one em, the rest half an em, a bold character 1 point more; digits 8 pixels.
#pragma once

#include "engine/text_measure.h"
#include "platform/cp932.h"

namespace gridwright::engine::testing {

struct FixedMeasure : TextMeasure {
  double AdvanceWidth(const FontRequest& font, double points, std::u16string_view text) override {
    double width = 0;
    for (char16_t c : text) {
      if (c >= 0xDC00 && c <= 0xDFFF) continue;
      width += (c >= 0x2E80 ? 1.0 : 0.5) * points + (font.bold ? 1 : 0);
    }
    return width;
  }
  double AdvanceWidthUtf8(const FontRequest& font, double points, std::string_view text) override {
    return AdvanceWidth(font, points, platform::ToUtf16(text));
  }
  int MaxDigitWidth(const FontRequest&, double) override { return 8; }
};

}  // namespace gridwright::engine::testing
