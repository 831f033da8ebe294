/*
 * Turns Enter or keypad Enter, pressed without other modifiers on a focused, enabled and visible
 * push button, into one click and consumes the key; auto-repeats of a held key are consumed
 * without clicking again.
 */
#include "ui/enter_presses_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace gridwright::ui {

bool EnterPressesFocusedButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace gridwright::ui
