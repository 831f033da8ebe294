// The fixed message boxes: a title, an icon, the text and an OK button only; and the one
// question the window asks, with Yes and No.
#pragma once

#include <QtGlobal>
#include <string_view>

#include "engine/user_interface.h"

class QWidget;

namespace gridwright::ui {

inline constexpr const char* kConfirmTitle = QT_TRANSLATE_NOOP("Gridwright", "確認");

// Modal; returns when the user has pressed OK. CR LF in the text breaks the line. The text and
// the title are shown in the language in use (a text without a translation as it is).
void ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, engine::MessageIcon icon);

// Modal; true when the user pressed Yes (Enter), false for No or Esc.
bool AskYesNo(QWidget* parent, std::string_view text, std::string_view title);

}  // namespace gridwright::ui
