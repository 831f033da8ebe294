// Enter or keypad Enter on a focused push button presses it, in every window of the program, as
// on the desktop these windows copy (Qt presses it only with Space, unless it is a default button).
#pragma once

#include <QObject>

namespace gridwright::ui {

class EnterPressesFocusedButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace gridwright::ui
