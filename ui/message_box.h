// The fixed message boxes: a title, an icon, the text and an OK button only.
#pragma once

#include <string_view>

#include "engine/user_interface.h"

class QWidget;

namespace gridwright::ui {

inline constexpr const char* kConfirmTitle = "確認";

// Modal; returns when the user has pressed OK. CR LF in the text breaks the line.
void ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, engine::MessageIcon icon);

}  // namespace gridwright::ui
