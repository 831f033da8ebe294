/*
 * Filters key events before the watched boxes see them: returning true swallows an event,
 * returning false lets the box handle it. One filter refuses every key except those that move the
 * focus, and the other passes what can build an unsigned decimal number and sends Enter round a
 * ring of boxes set up with Watch.
 */
#include "ui/key_filters.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace gridwright::ui {
namespace {

bool MovesFocus(const QKeyEvent* key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; }

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

bool PickOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return !MovesFocus(static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

void NumberKeyFilter::Watch(QLineEdit* box, QLineEdit* next) {
  next_.insert(box, next);
  box->installEventFilter(this);
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return false;
  if (IsEnter(key)) {
    // A box without an entry yields a null pointer, so the focus stays; Enter is swallowed in both
    // cases and does not reach the dialog.
    if (QLineEdit* next = next_.value(watched)) next->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape) return false;  // Esc: the dialog's
  const QString text = key->text();
  // Keys without a character (arrows, Home, End, Delete) edit or move as usual.
  if (text.isEmpty() || key->key() == Qt::Key_Delete || MovesFocus(key)) return false;
  if (text.size() != 1) return true;
  const QChar character = text.front();
  if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) return false;
  // True refuses the key: "12" still takes a ".", "1.2" does not.
  if (character == QLatin1Char('.')) return box->text().contains(QLatin1Char('.'));
  return true;  // signs, commas, spaces, letters, control characters (Ctrl+V pastes nothing either)
}

}  // namespace gridwright::ui

