// Keyboard rules of the windows' boxes.
#pragma once

#include <QHash>
#include <QObject>

class QLineEdit;

namespace gridwright::ui {

// For the font and line-spacing boxes: every key ends as Enter, which does nothing, so the text
// changes only by picking an item from the list. The mouse wheel is refused for the same reason.
// Tab still moves the focus on.
class PickOnlyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// For the number boxes: digits, Backspace and one "." are typed; every other character is
// refused; Enter moves the focus to the next box of the box's group.
class NumberKeyFilter : public QObject {
 public:
  using QObject::QObject;
  // Installs the filter on the box, with the box Enter moves to.
  void Watch(QLineEdit* box, QLineEdit* next);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QObject*, QLineEdit*> next_;
};

}  // namespace gridwright::ui
