// 出力: which further files a run writes besides scriptC.scr (the DXF, PNG and SVG of the same
// drawing) and into which folder. Modal; OK keeps the choice, キャンセル and Esc drop it.
#pragma once

#include <QDialog>

#include "ui/window_preferences.h"

class QCheckBox;
class QLineEdit;

namespace gridwright::ui {

class OutputsDialog : public QDialog {
 public:
  // `programFolder` is what an empty folder means.
  OutputsDialog(const OutputChoice& choice, const QString& programFolder, QWidget* parent);
  OutputChoice choice() const;

  void accept() override;  // refuses a folder that does not exist

 private:
  QCheckBox* dxf_;
  QCheckBox* png_;
  QCheckBox* svg_;
  QLineEdit* folder_;
  QString programFolder_;
};

}  // namespace gridwright::ui
