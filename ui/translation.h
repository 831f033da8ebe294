// The windows' own texts are written in Japanese, the program's language, and looked up in the
// English translation (gridwright_en.ts) when the locale asks for English. Literals are marked
// with QT_TRANSLATE_NOOP("Gridwright", ...) where they are written, so that lupdate finds them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string_view>

namespace gridwright::ui {

inline constexpr const char* kTranslationContext = "Gridwright";

// The text in the language in use (the Japanese source text itself unless English is loaded).
inline QString Tr(const char* source) { return QCoreApplication::translate(kTranslationContext, source); }
inline QString Tr(std::string_view source) {
  const std::string text(source);
  return QCoreApplication::translate(kTranslationContext, text.c_str());
}

}  // namespace gridwright::ui
