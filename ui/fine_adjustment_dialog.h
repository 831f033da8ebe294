// Form2: shows and edits the fine adjustments. Non-modal; usable while a run is in progress.
#pragma once

#include <QDialog>

#include "settings/fine_adjustments.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace gridwright::ui {

class NumberKeyFilter;
class PickOnlyFilter;

class FineAdjustmentDialog : public QDialog {
 public:
  FineAdjustmentDialog(settings::FineAdjustments& fine, QWidget* parent);

  // OpenFineAdjustments: fills the controls from the values (edits not yet accepted are lost)
  // and shows the dialog.
  void OpenFineAdjustments();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillControls();
  void ResetToDefaults();
  void AcceptFineAdjustments();
  void Warn(const char* text);

  settings::FineAdjustments& fine_;
  QLineEdit* Text1_;  // top margin
  QLineEdit* Text2_;  // bottom margin
  QLineEdit* Text3_;  // left margin
  QLineEdit* Text4_;  // right margin
  QLineEdit* Text5_;  // justify margin
  QLineEdit* Text6_;  // column width factor
  QLineEdit* Text7_;  // text height factor
  QLineEdit* Text8_;  // super-/subscript size factor
  QComboBox* Combo1_;
  QCheckBox* Check1_;  // vertical text to full width
  QCheckBox* Check2_;  // underline
  QCheckBox* Check3_;  // colour
  NumberKeyFilter* numberKeys_;
  PickOnlyFilter* pickOnly_;
};

}  // namespace gridwright::ui
