// The open-file dialog of 参照 (CommonDialog1): it lists folders and exactly the files a choice
// accepts, so that nothing it shows is then refused.
#pragma once

#include <QFileDialog>
#include <string>

namespace gridwright::ui {

class WorkbookFileDialog : public QFileDialog {
 public:
  // Opens in `folder` (the last workbook's), or in the current folder when it is empty.
  WorkbookFileDialog(QWidget* parent, const QString& folder);

  // A typed name of a type that is not accepted is refused with a message; the dialog stays.
  void accept() override;
};

// Shows the dialog modally; the chosen file, or empty after a cancel.
std::string ChooseWorkbookFile(QWidget* parent, const QString& folder);

}  // namespace gridwright::ui
