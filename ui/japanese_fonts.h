// The windows' Japanese fonts, and what stands in for them where they are not installed.
#pragma once

#include <QFont>

namespace gridwright::ui {

inline constexpr const char* kGothicProportional = "ＭＳ Ｐゴシック";
inline constexpr const char* kMinchoProportional = "ＭＳ Ｐ明朝";

// Maps the four Windows font names to the IPA fonts, then to Noto CJK (Debian's fonts-ipafont,
// fonts-noto-cjk). Call once, before the first window is made.
void InstallJapaneseFontSubstitutes();

// Whether any installed font has Japanese glyphs; without one every Japanese text shows boxes.
bool JapaneseFontInstalled();

// Said once at start-up when no such font is installed, in English and in Japanese (which the
// user may not be able to read then).
inline constexpr const char* kNoJapaneseFontMessage =
    "No font with Japanese characters is installed, so the window's texts show as boxes.\r\n"
    "Install one, for example: apt-get install fonts-ipafont (or fonts-noto-cjk).\r\n\r\n"
    "日本語の文字があるフォントがインストールされていません。\r\n"
    "fonts-ipafont (または fonts-noto-cjk) をインストールして下さい。";

// A font of the family at a pixel size (9 points at 96 dpi is 12 pixels).
QFont JapaneseFont(const char* family, int pixelSize = 12, bool bold = false);

}  // namespace gridwright::ui
