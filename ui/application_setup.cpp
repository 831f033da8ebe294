/*
 * Gives the application its style, fonts, button filter and one translator. The filter and the
 * translator are children of the application, which deletes them. If no translation loads, texts
 * stay as written in the source.
 */
#include "ui/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/enter_presses_button.h"
#include "ui/japanese_fonts.h"

namespace gridwright::ui {

Language LanguageFor(const QLocale& locale) {
  return locale.language() == QLocale::English ? Language::English : Language::Japanese;
}

void PrepareApplication(QApplication& application, Language language) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Closing the last window does not end the event loop, so the program has to quit explicitly.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallJapaneseFontSubstitutes();
  application.installEventFilter(new EnterPressesFocusedButton(&application));

  auto* translator = new QTranslator(&application);
  const bool loaded =
      language == Language::English
          ? translator->load(QStringLiteral(":/i18n/gridwright_en.qm"))
          // Qt's file dialog and message boxes in Japanese (Debian's qt6-translations-l10n).
          : translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) QApplication::installTranslator(translator);
}

}  // namespace gridwright::ui
