// The windows' Japanese fonts, and what stands in for them where they are not installed.
#pragma once

#include <QFont>

namespace gridwright::ui {

inline constexpr const char* kGothicProportional = "ＭＳ Ｐゴシック";
inline constexpr const char* kMinchoProportional = "ＭＳ Ｐ明朝";

// Maps the four Windows font names to the IPA fonts, then to Noto CJK (Debian's fonts-ipafont,
// fonts-noto-cjk). Call once, before the first window is made.
void InstallJapaneseFontSubstitutes();

// A font of the family at a pixel size (9 points at 96 dpi is 12 pixels).
QFont JapaneseFont(const char* family, int pixelSize = 12, bool bold = false);

}  // namespace gridwright::ui
