// Keyboard focus order of a window's controls, first to last.
#pragma once

#include <QWidget>
#include <initializer_list>

namespace gridwright::ui {

inline void SetTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace gridwright::ui
