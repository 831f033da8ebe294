/*
 * Creates widgets at fixed positions, in the parent's coordinates and outside any layout; a
 * non-null parent owns the widget and deletes it.
 */
#include "ui/named_widgets.h"

#include "ui/translation.h"

namespace gridwright::ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry, Qt::Alignment alignment) {
  auto* label = new QLabel(Tr(text), parent);
  // The name stays untranslated, so a lookup by it works in every language; unlike the caption, it
  // must be Latin-1.
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect geometry) {
  auto* button = new QPushButton(Tr(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Inside a QDialog, Qt makes push buttons auto-default unless told otherwise.
  button->setAutoDefault(false);  // Enter presses the button that has the focus (EnterPressesFocusedButton)
  return button;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* title, QRect geometry) {
  auto* frame = new QGroupBox(Tr(title), parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(geometry);
  return frame;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, QRect geometry) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  // QLineEdit accepts drops by default; once it refuses, Qt offers the drag to the nearest
  // ancestor that accepts them.
  box->setAcceptDrops(false);
  return box;
}

}  // namespace gridwright::ui
