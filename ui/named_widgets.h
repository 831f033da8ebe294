// Widgets made with the control's name (its objectName, by which tests and the window's code
// find it), caption and place, as every window of the program lays them out.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

namespace gridwright::ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// Captions are the Japanese source texts, shown in the language in use.
// A push button that is never the default button: Enter presses the button with the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect geometry);
QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* title, QRect geometry);
// A text box that takes no drops: a file dropped on it counts as a drop on the window.
QLineEdit* MakeTextBox(QWidget* parent, const char* name, QRect geometry);

}  // namespace gridwright::ui
