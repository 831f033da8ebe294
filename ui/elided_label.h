// A label that shows a text too long for it with "…" at its end instead of cutting it off in the
// middle of a character. text() stays the whole text.
#pragma once

#include <QLabel>

namespace gridwright::ui {

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // What the label paints: the text, shortened with "…" when it does not fit.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gridwright::ui
