/*
 * Builds the form for choosing a run's further files and turns its boxes back into an
 * OutputChoice. The constructor fills the boxes from the choice it is given; accept() checks the
 * folder before the dialog may close with OK. choice() reads the widgets as they stand, whatever
 * button closed the dialog, so the caller looks at the dialog's result first. An empty folder
 * stands for the program folder on the way in and on the way out.
 */
#include "ui/outputs_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/japanese_fonts.h"
#include "ui/message_box.h"
#include "ui/translation.h"

namespace gridwright::ui {

OutputsDialog::OutputsDialog(const OutputChoice& choice, const QString& programFolder, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder) {
  setObjectName(QStringLiteral("OutputsDialog"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "出力")));
  setFont(JapaneseFont(kGothicProportional));
  auto* layout = new QVBoxLayout(this);

  dxf_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "DXF ファイル (どの CAD でも開ける図面)")), this);
  dxf_->setObjectName(QStringLiteral("OutputDxf"));
  png_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "PNG 画像")), this);
  png_->setObjectName(QStringLiteral("OutputPng"));
  svg_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "SVG 画像")), this);
  svg_->setObjectName(QStringLiteral("OutputSvg"));
  for (QCheckBox* box : {dxf_, png_, svg_}) layout->addWidget(box);
  dxf_->setChecked(choice.dxf);
  png_->setChecked(choice.png);
  svg_->setChecked(choice.svg);

  auto* folderRow = new QHBoxLayout;
  // The program folder is spelled out here so that the user sees a real path; choice() turns it
  // back into the empty string.
  folder_ = new QLineEdit(choice.folder.isEmpty() ? programFolder : choice.folder, this);
  folder_->setObjectName(QStringLiteral("OutputFolder"));
  folder_->setMinimumWidth(320);
  auto* browse = new QPushButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "参照…")), this);
  browse->setObjectName(QStringLiteral("OutputFolderBrowse"));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, Tr(QT_TRANSLATE_NOOP("Gridwright", "出力先のフォルダ")),
                                                             folder_->text(), QFileDialog::DontUseNativeDialog);
    // A cancelled folder dialog returns an empty string, and the path already in the box then
    // stays.
    if (!folder.isEmpty()) folder_->setText(folder);
  });
  folderRow->addWidget(folder_);
  folderRow->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(Tr(QT_TRANSLATE_NOOP("Gridwright", "出力先:")), folderRow);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Tr(QT_TRANSLATE_NOOP("Gridwright", "Ｏ　Ｋ")));
  buttons->button(QDialogButtonBox::Cancel)->setText(Tr(QT_TRANSLATE_NOOP("Gridwright", "キャンセル")));
  connect(buttons, &QDialogButtonBox::accepted, this, &OutputsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OutputsDialog::reject);
  layout->addWidget(buttons);
}

OutputChoice OutputsDialog::choice() const {
  OutputChoice choice;
  choice.dxf = dxf_->isChecked();
  choice.png = png_->isChecked();
  choice.svg = svg_->isChecked();
  const QString folder = folder_->text().trimmed();
  // The comparison is of text after trimming: with the program folder "/opt/g", " /opt/g " gives
  // an empty folder, while "/opt/g/" is kept as a folder of its own.
  choice.folder = folder == programFolder_ ? QString() : folder;
  return choice;
}

// The OK button arrives here through the button box. An empty box passes, since it means the
// program folder; a path that is not an existing directory shows the message and returns without
// QDialog::accept(), which keeps the dialog open for correction.
void OutputsDialog::accept() {
  const QString folder = folder_->text().trimmed();
  if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    ShowMessageBox(this, QT_TRANSLATE_NOOP("Gridwright", "出力先のフォルダがありません。"), kConfirmTitle,
                   engine::MessageIcon::Exclamation);
    return;
  }
  QDialog::accept();
}

}  // namespace gridwright::ui
