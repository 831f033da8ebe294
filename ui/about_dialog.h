// frmAbout: the program's title and version. Non-modal; one box at a time.
#pragma once

#include <QDialog>

class QLabel;

namespace gridwright::ui {

class AboutDialog : public QDialog {
 public:
  explicit AboutDialog(QWidget* parent);

  // VERS: loads the title and version afresh and shows the box (an open box is brought forward).
  void Open();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* lblTitle_;
  QLabel* lblVersion_;
};

// "Ver " and the program's major, minor and revision numbers.
QString VersionLine();

}  // namespace gridwright::ui
