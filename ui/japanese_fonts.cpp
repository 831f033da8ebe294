#include "ui/japanese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace gridwright::ui {

void InstallJapaneseFontSubstitutes() {
  QFont::insertSubstitutions(QString::fromUtf8(kGothicProportional),
                             {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "Noto Sans JP"});
  // The monospaced Noto face precedes the proportional one to keep columns aligned.
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"),
                             {"IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"});
  QFont::insertSubstitutions(QString::fromUtf8(kMinchoProportional),
                             {"IPAPMincho", "IPA P明朝", "Noto Serif CJK JP", "Noto Serif JP"});
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ 明朝"), {"IPAMincho", "IPA明朝", "Noto Serif CJK JP"});
}

bool JapaneseFontInstalled() { return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty(); }

QFont JapaneseFont(const char* family, int pixelSize, bool bold) {
  QFont font(QString::fromUtf8(family));
  // Pixels, unlike points, don't scale with the screen's DPI; Qt ignores sizes of zero or less.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Matters only when neither the family nor a substitute is found.
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace gridwright::ui
