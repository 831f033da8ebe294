/*
 * Lets the user pick an AutoCAD version or give the path of its executable. Open fills the
 * controls from the location state, but an already visible dialog is only brought forward, so
 * unfinished edits stay. A click on an option is stored at once, while the check box and the path
 * are stored only when OK finds them acceptable. A changed check box also switches the window
 * between a short and a tall height.
 */
#include "ui/autocad_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <system_error>

#include "platform/windows_path.h"
#include "ui/japanese_fonts.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "ui/named_widgets.h"
#include "ui/translation.h"

namespace gridwright::ui {
namespace {

constexpr int kClientWidthTwips = 6030;

// The option is the number used in the install table and becomes the button's id in the group; the
// other numbers are twips.
struct OptionPlace {
  int option;
  int left, top, width;
};

// Left column, middle column, and the one wide caption; each option as wide as the room to
// its right, so that no caption is cut in the substitute fonts.
constexpr OptionPlace kOptionPlaces[] = {
    {7, 120, 225, 1800},  {1, 120, 465, 1800},  {2, 120, 705, 1800},  {3, 120, 945, 1800},
    {4, 120, 1185, 1800}, {5, 120, 1425, 1800}, {9, 1920, 225, 1560}, {0, 1920, 465, 1560},
    {8, 1920, 705, 1560}, {10, 3480, 465, kClientWidthTwips - 3480},
};

}  // namespace

// Takes Windows-style paths. The error_code form does not throw, so an unreachable path counts as
// missing, and so does a folder.
bool NamesExistingFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(platform::ResolveWindowsPath(path), error);
}

AutocadSettingsDialog::AutocadSettingsDialog(AutocadLocation& location, QWidget* parent)
    : QDialog(parent), location_(location), options_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "　AutoCAD設定")));
  setModal(false);
  setFont(JapaneseFont(kGothicProportional));

  const QFont optionFont = JapaneseFont(kGothicProportional, 11);
  for (const OptionPlace& place : kOptionPlaces) {
    // The row is used without a null test, so each option in kOptionPlaces needs a row in the
    // install table.
    const AutocadInstall* row = FindAutocadByOption(place.option);
    auto* option = new QRadioButton(QString::fromUtf8(row->optionCaption), this);
    option->setObjectName(QStringLiteral("Option1(%1)").arg(place.option));
    option->setGeometry(TwipsRect(place.left, place.top, place.width, 255));
    option->setFont(optionFont);
    options_->addButton(option, place.option);
  }
  // Code 0 has no visible option: with it, no option is selected.
  connect(options_, &QButtonGroup::idClicked, this, [this](int option) {
    // idClicked comes from the user's clicks and not from setChecked, so filling the controls does
    // not alter the stored choice.
    if (const AutocadInstall* row = FindAutocadByOption(option)) location_.autocadVersionChoice = row->code;
  });

  auto* ok = new QPushButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "Ｏ　Ｋ")), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(TwipsRect(4530, 120, 1380, 345));
  // Keeps a dialog's usual handling of Enter from making this button the default one.
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &AutocadSettingsDialog::AcceptLocation);

  Check1_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "AutoCADデフォルトインストール")), this);
  Check1_->setObjectName(QStringLiteral("Check1"));
  Check1_->setGeometry(TwipsRect(2520, 1080, 2775, 420));
  Check1_->setChecked(true);
  // clicked is not sent by setChecked either, which is why FillControls sets the height itself.
  connect(Check1_, &QCheckBox::clicked, this,
          [this](bool checked) { SetWindowHeightTwips(checked ? kShortHeightTwips : kTallHeightTwips); });

  auto* notice = new QGroupBox(this);
  notice->setObjectName(QStringLiteral("Frame1"));
  notice->setGeometry(TwipsRect(960, 1680, 3855, 430));
  // The label's rectangle is relative to the frame and takes its size, so the frame's geometry has
  // to be set before this.
  auto* restart = MakeLabel(notice, "Label6", QT_TRANSLATE_NOOP("Gridwright", "設定を変更した場合は起動し直してください。"), QRect(QPoint(0, 0), notice->size()));
  restart->setAlignment(Qt::AlignCenter);
  QPalette red = restart->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  restart->setPalette(red);

  MakeLabel(this, "Label1", QT_TRANSLATE_NOOP("Gridwright", "[ AutoCAD起動ファイルの場所 ]"), TwipsRect(240, 2505, 2535, 255));
  // The path controls are never hidden or disabled here; ticking the box changes only the window's
  // height.
  Text1_ = new QLineEdit(this);
  Text1_->setObjectName(QStringLiteral("Text1"));
  Text1_->setGeometry(TwipsRect(135, 2745, 5625, 270));
  MakeLabel(this, "Label3", QT_TRANSLATE_NOOP("Gridwright", "例：C:\\Program Files\\AutoCAD LT 2002\\aclt.exe"), TwipsRect(240, 3090, 4500, 255));
  auto* browse = MakeButton(this, "Command1", QT_TRANSLATE_NOOP("Gridwright", "参照"), TwipsRect(4860, 3060, 900, 330));
  connect(browse, &QPushButton::clicked, this, &AutocadSettingsDialog::BrowseForExecutable);

  SetWindowHeightTwips(kShortHeightTwips);
}

std::string WindowsStylePathOf(const std::filesystem::path& file) {
  // Under the prefix's drive_c the path is the one Windows programs know: "C:\...".
  const std::filesystem::path driveC = platform::WinePrefix() / "drive_c";
  // Works on the text of the paths alone: links are not followed and the file need not exist. For
  // drive_c/Program Files/acad.exe under the prefix it yields Program Files/acad.exe, which
  // becomes C:\Program Files\acad.exe.
  const std::filesystem::path relative = file.lexically_normal().lexically_relative(driveC);
  // A file outside drive_c gives a relative path that climbs with "..", or none at all, and keeps
  // its own path.
  if (relative.empty() || relative.native().starts_with("..")) return file.string();
  std::string windows = "C:\\" + relative.string();
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

void AutocadSettingsDialog::BrowseForExecutable() {
  QString start = Text1_->text().trimmed();
  // Browsing starts at the file now in the field if it exists, otherwise in the prefix's Program
  // Files.
  if (start.isEmpty() || !QFileInfo::exists(QString::fromStdString(platform::ResolveWindowsPath(start.toStdString()).string()))) {
    start = QString::fromStdString((platform::WinePrefix() / "drive_c" / "Program Files").string());
  } else {
    start = QString::fromStdString(platform::ResolveWindowsPath(start.toStdString()).string());
  }
  const QString chosen = QFileDialog::getOpenFileName(this, Tr(QT_TRANSLATE_NOOP("Gridwright", "AutoCAD起動ファイルの場所")),
                                                      start, Tr(QT_TRANSLATE_NOOP("Gridwright", "AutoCAD (acad.exe acadlt.exe aclt.exe *.exe);;すべてのファイル (*)")),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
  // Empty after a cancel, which leaves the typed text as it was.
  if (chosen.isEmpty()) return;
  Text1_->setText(QString::fromStdString(WindowsStylePathOf(chosen.toStdString())));
}

void AutocadSettingsDialog::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape do not close the dialog: it closes through its OK or its frame.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // QDialog's own handler would reject on Escape and press a default button on Enter, so it is
    // skipped. Accepting the event keeps the key from travelling on to the parent.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AutocadSettingsDialog::SetWindowHeightTwips(int twips) {
  windowHeightTwips_ = twips;
  // The height given covers the whole window, but setFixedSize takes the area inside the frame, so
  // caption and border come off first.
  setFixedSize(TwipsSize(kClientWidthTwips, twips - kCaptionAndBorderTwips));
}

void AutocadSettingsDialog::Open() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  FillControls();
  show();
  raise();
  activateWindow();
}

void AutocadSettingsDialog::FillControls() {
  Check1_->setChecked(location_.useDefaultInstall == 1);
  SetWindowHeightTwips(Check1_->isChecked() ? kShortHeightTwips : kTallHeightTwips);
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
  // all options are cleared.
  options_->setExclusive(false);
  for (QAbstractButton* option : options_->buttons()) option->setChecked(false);
  options_->setExclusive(true);
  // The button is null for kNoAutocadOption and for -1, since neither is an id in the group; then
  // no option is selected.
  if (QAbstractButton* option = options_->button(SelectedAutocadOption(location_))) option->setChecked(true);
  Text1_->setText(QString::fromStdString(location_.userAutocadPath));
}

void AutocadSettingsDialog::AcceptLocation() {
  // With the default installation ticked the path is neither tested nor stored, so an earlier
  // typed path remains for later.
  if (!Check1_->isChecked()) {
    std::string typed = Text1_->text().toStdString();
    std::string trimmed = typed;
    // For a text of spaces only, npos + 1 wraps to 0 and everything is erased; the empty path is
    // then refused.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (!NamesExistingFile(trimmed)) {
      ShowMessageBox(this, QT_TRANSLATE_NOOP("Gridwright", "AutoCAD起動ファイル が存在しません！"), kConfirmTitle, engine::MessageIcon::None);
      // The dialog stays open, and neither the path nor the check box has been stored yet.
      return;
    }
    location_.userAutocadPath = typed;
  }
  location_.useDefaultInstall = Check1_->isChecked() ? 1 : 0;
  hide();
}

}  // namespace gridwright::ui
