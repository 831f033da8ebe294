/*
 * Shows a modal file picker and returns the picked path, or an empty string. HasWorkbookExtension
 * is applied at two points: a proxy model hides the files that fail it, and accept() tests the
 * selected name again, because a name can also be typed without being listed.
 */
#include "ui/workbook_file_dialog.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "ui/message_box.h"
#include "ui/translation.h"
#include "ui/workbook_choice.h"

namespace gridwright::ui {
namespace {

// The name filters match without regard to case (a "*.xls" lists "Mixed.Xls"); this model keeps
// of the files only those a choice accepts.
class AcceptedFilesOnly : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    // Folders pass whatever their name, otherwise the user could not browse into them.
    return files->isDir(index) || HasWorkbookExtension(files->filePath(index).toStdString());
  }
};

}  // namespace

WorkbookFileDialog::WorkbookFileDialog(QWidget* parent, const QString& folder)
    : QFileDialog(parent, Tr(kOpenDialogTitle)) {
  setObjectName(QStringLiteral("CommonDialog1"));
  // Qt's own dialog on every desktop: a desktop's native dialog would ignore the filtering model.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  // A name typed without an extension gets this one, so "Book" reaches the check in accept() as
  // "Book.xls".
  setDefaultSuffix(QStringLiteral("xls"));
  setNameFilters({Tr(QT_TRANSLATE_NOOP("Gridwright", "Excel ブック (*.xlsx *.xlsm *.xls)")),
                  Tr(QT_TRANSLATE_NOOP("Gridwright", "Excel テンプレート (*.xltx *.xltm)"))});
  // The dialog is the proxy's parent and so deletes it.
  setProxyModel(new AcceptedFilesOnly(this));
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) setDirectory(folder);
}

void WorkbookFileDialog::accept() {
  const QStringList files = selectedFiles();
  // A folder goes on to the base class, which opens it instead of closing the dialog.
  if (!files.isEmpty() && !QFileInfo(files.front()).isDir() && !HasWorkbookExtension(files.front().toStdString())) {
    ShowMessageBox(this,
                   QT_TRANSLATE_NOOP("Gridwright",
                                     "この種類のファイルは変換できません。\r\n\r\n"
                                     "Excel ブック (.xlsx .xlsm .xls) かテンプレート (.xltx .xltm) を選んで下さい。"),
                   kConfirmTitle, engine::MessageIcon::Exclamation);
    // Leaving without calling the base accept() is what keeps the dialog open for another try.
    return;
  }
  QFileDialog::accept();
}

std::string ChooseWorkbookFile(QWidget* parent, const QString& folder) {
  WorkbookFileDialog dialog(parent, folder);
  // ChooseWorkbookByDialog reads the empty string as a cancel and leaves the window unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace gridwright::ui
