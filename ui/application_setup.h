// What every run of the windows needs before the first window is made: the style, the Japanese
// font substitutes, the keyboard rule for buttons and the translations of the language in use.
#pragma once

#include <QLocale>

class QApplication;

namespace gridwright::ui {

enum class Language { Japanese, English };

// English for an English locale (LANG=en_...), Japanese, the program's language, for any other.
Language LanguageFor(const QLocale& locale);

// Installs everything on the application; `language` picks the translations: Qt's own Japanese
// texts for its dialogs (qtbase_ja), or the window's English texts.
void PrepareApplication(QApplication& application, Language language);

}  // namespace gridwright::ui
