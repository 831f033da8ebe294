/*
 * Runs the main window: the controls write each change into the window_ record, and ShowChoices
 * writes that record back into the controls. Choosing a workbook, converting, previewing and
 * ending all start here, and the engine calls back into this class for progress, messages and
 * event handling. Since events are also handled during a run, running_ and ending_ keep a second
 * action from starting inside the first. StartUp must follow construction, because it loads the
 * settings and finds AutoCAD. Ending hides the windows and emits programEnded, and the receiver
 * decides what follows.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "engine/conversion_run.h"
#include "fonts/freetype_text_measure.h"
#include "host/workbook.h"
#include "platform/process_launch.h"
#include "platform/program_directory.h"
#include "platform/windows_path.h"
#include "settings/newer_autocad.h"
#include "ui/about_dialog.h"
#include "ui/autocad_settings_dialog.h"
#include "ui/elided_label.h"
#include "ui/fine_adjustment_dialog.h"
#include "ui/japanese_fonts.h"
#include "ui/key_filters.h"
#include "ui/message_box.h"
#include "ui/named_widgets.h"
#include "ui/outputs_dialog.h"
#include "ui/password_dialog.h"
#include "ui/preview_run.h"
#include "ui/preview_window.h"
#include "ui/program_icon.h"
#include "ui/run_outputs.h"
#include "ui/settings_session.h"
#include "ui/tab_order.h"
#include "ui/translation.h"
#include "ui/twips.h"
#include "ui/workbook_file_dialog.h"

namespace gridwright::ui {
namespace {

// How often a run lets the window handle its events: often enough to stay painted and to keep
// the open dialogs usable, rarely enough that a sweep of a million progress steps costs nothing.
constexpr qint64 kEventIntervalMilliseconds = 15;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool OpenWithDesktop(const std::filesystem::path& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Path(file)));
}

// Keeps the order of the dragged items and leaves out addresses that are no local files. Null data
// or data without addresses gives an empty list, which callers treat as nothing to take.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

Form1::Form1(std::filesystem::path programDirectory, QWidget* parent)
    : QWidget(parent),
      programDirectory_(std::move(programDirectory)),
      run_(window_, fine_, *this),
      fileDialog_(ChooseWorkbookFile),
      // An encrypted workbook's password is asked for each open, the listing's and the run's,
      // and kept no longer than that open.
      listSheets_([this](const std::filesystem::path& path) {
        return host::ListSheets(path, [this, path](bool wrong) { return AskPassword(this, path, wrong); });
      }),
      openDocument_(OpenWithDesktop) {
  // TextA is read when the password is asked for and not now, so the prompt belongs to the
  // workbook chosen at that time.
  run_.passwords = [this](bool wrong) { return AskPassword(this, window_.TextA, wrong); };
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "  Ｇｒｉｄｗｒｉｇｈｔ")));
  setWindowIcon(ProgramIcon());
  setFont(JapaneseFont(kGothicProportional));
  setAcceptDrops(true);
  // The menu bar above the client area and the status line below it; the client area keeps its
  // size and everything in it its place.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window takes exactly the size its menu bar, client area and status line need, and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The menu and the client area must exist before the status line, which takes its width from the
  // client area, and before the layout receives all three.
  BuildMenu();
  BuildControls();
  statusLine_ = new QStatusBar(this);
  statusLine_->setObjectName(QStringLiteral("StatusLine"));
  statusLine_->setSizeGripEnabled(false);
  statusLine_->setFixedWidth(client_->width());
  layout->addWidget(menu_.bar);
  layout->addWidget(client_);
  layout->addWidget(statusLine_);
  form2_ = new FineAdjustmentDialog(fine_, this);
  form3_ = new AutocadSettingsDialog(autocad_, this);
  about_ = new AboutDialog(this);
  preview_ = new PreviewWindow(this);
  // Shows the records' initial values; the stored ones appear when StartUp calls this again.
  ShowChoices();
}

// Left to Qt, these children would be deleted by the QWidget base destructor, which runs after
// window_ and the other members are gone. A signal sent while a control is torn down would then
// write into a destroyed record.
Form1::~Form1() {
  // The controls and dialogs report into this window's records: they go before the records do.
  delete client_;
  delete form2_;
  delete form3_;
  delete about_;
  delete preview_;
}

void Form1::BuildMenu() {
  menu_ = BuildMainMenu(this);
  connect(menu_.open, &QAction::triggered, this, &Form1::ChooseWorkbookWithDialog);
  connect(menu_.outputs, &QAction::triggered, this, &Form1::ChooseOutputs);
  connect(menu_.quit, &QAction::triggered, this, &Form1::SaveAndEnd);
  connect(menu_.preview, &QAction::triggered, this, &Form1::ShowPreview);
  connect(menu_.fineAdjustments, &QAction::triggered, this, [this] { form2_->OpenFineAdjustments(); });
  connect(menu_.autocadSettings, &QAction::triggered, this, [this] { form3_->Open(); });
  connect(menu_.about, &QAction::triggered, this, [this] { about_->Open(); });
  // toggled also fires when the program sets the check mark, unlike triggered, which is why
  // StartUp blocks the signal while it shows the stored choice.
  connect(menu_.sheetLook, &QAction::toggled, this, &Form1::ChooseSheetLook);
  // Shows the disabled placeholder until StartUp has loaded the list. The empty function is never
  // called, as no workbook item exists yet.
  FillRecentMenu(menu_.recent, {}, {});
}

// Creates the controls and connects them so that each change lands in window_ at once. The engine
// and the save therefore read the record and do not have to ask the widgets.
void Form1::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(TwipsSize(6120, 4185));
  pickOnly_ = new PickOnlyFilter(this);

  Label21_ = MakeLabel(client_, "Label21", QT_TRANSLATE_NOOP("Gridwright", "Excelファイル Drag ＆ Drop"), TwipsRect(120, 150, 2775, 210));
  Label1_ = new ElidedLabel(client_);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setGeometry(TwipsRect(120, 370, 3615, 350));
  Label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label1_->setAutoFillBackground(true);
  Label1_->setBackgroundRole(QPalette::Base);
  auto* browse = MakeButton(client_, "Command1", QT_TRANSLATE_NOOP("Gridwright", "参照"), TwipsRect(3840, 370, 900, 375));
  connect(browse, &QPushButton::clicked, this, &Form1::ChooseWorkbookWithDialog);
  Label20_ = MakeLabel(client_, "Label20", QT_TRANSLATE_NOOP("Gridwright", "SHEET"), TwipsRect(120, 780, 735, 210));
  List1_ = new QListWidget(client_);
  List1_->setObjectName(QStringLiteral("List1"));
  List1_->setGeometry(TwipsRect(120, 990, 2295, 960));
  List1_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = List1_->selectedItems();
    // The record uses -1 for "no sheet selected", and ShowWorkbookChoice reads it back the same
    // way.
    window_.List1ListIndex = selected.isEmpty() ? -1 : List1_->row(selected.front());
  });

  const QFont mincho = JapaneseFont(kMinchoProportional);
  auto* version = MakeButton(client_, "VERS", QT_TRANSLATE_NOOP("Gridwright", "Ver"), TwipsRect(3840, 30, 900, 330));
  version->setFont(mincho);
  connect(version, &QPushButton::clicked, this, [this] { about_->Open(); });
  auto* end = MakeButton(client_, "ProgEND", QT_TRANSLATE_NOOP("Gridwright", "END"), TwipsRect(5030, 30, 1080, 330));
  end->setFont(mincho);
  connect(end, &QPushButton::clicked, this, &Form1::SaveAndEnd);
  auto* fine = MakeButton(client_, "Command2", QT_TRANSLATE_NOOP("Gridwright", "微調整"), TwipsRect(5030, 760, 1080, 330));
  connect(fine, &QPushButton::clicked, this, [this] { form2_->OpenFineAdjustments(); });

  auto* textType = MakeFrame(client_, "Frame1", QT_TRANSLATE_NOOP("Gridwright", "ＡｕｔｏＣＡＤ文字タイプ"), TwipsRect(2640, 1090, 3360, 855));
  Option1_[0] = new QRadioButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "ダイナミックＴＥＸＴ＋マルチＴＥＸＴ")), textType);
  Option1_[0]->setObjectName(QStringLiteral("Option1(0)"));
  Option1_[0]->setGeometry(TwipsRect(120, 260, 3090, 255));
  Option1_[1] = new QRadioButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "マルチＴＥＸＴのみ（推奨）")), textType);
  Option1_[1]->setObjectName(QStringLiteral("Option1(1)"));
  Option1_[1]->setGeometry(TwipsRect(120, 530, 3090, 255));
  // One connection is enough for both buttons: radio buttons of one parent exclude each other, so
  // choosing the first switches this one off and stores false.
  connect(Option1_[1], &QRadioButton::toggled, this, [this](bool on) { window_.Option1Multiline = on; });

  ProgressBar1_ = new QProgressBar(client_);
  ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1_->setGeometry(TwipsRect(125, 2040, 5100, 255));
  ProgressBar1_->setRange(0, 100);
  ProgressBar1_->setTextVisible(false);
  Label100_ = MakeLabel(client_, "Label100", "", TwipsRect(5270, 2040, 720, 255));

  auto* layers = MakeFrame(client_, "Frame2", QT_TRANSLATE_NOOP("Gridwright", "描画 画層名"), TwipsRect(135, 2400, 2775, 975));
  MakeLabel(layers, "Label22", QT_TRANSLATE_NOOP("Gridwright", "【文字】"), TwipsRect(230, 300, 680, 210));
  MakeLabel(layers, "Label23", QT_TRANSLATE_NOOP("Gridwright", "【罫線】"), TwipsRect(230, 650, 680, 210));
  // These two boxes are children of the client area, so their positions count from its corner,
  // while T_YOKO and T_TATE below are placed relative to their frame. In the frame's own
  // coordinates this box would start at 1080 - 135 = 945.
  GASO_T_ = MakeTextBox(client_, "GASO_T", TwipsRect(1080, 2640, 1695, 320));
  GASO_K_ = MakeTextBox(client_, "GASO_K", TwipsRect(1080, 3000, 1695, 320));
  auto* styles = MakeFrame(client_, "Frame3", QT_TRANSLATE_NOOP("Gridwright", "文字スタイル"), TwipsRect(3000, 2400, 3000, 975));
  MakeLabel(styles, "Label2", QT_TRANSLATE_NOOP("Gridwright", "【横文字】"), TwipsRect(220, 300, 975, 210));
  T_YOKO_ = MakeTextBox(styles, "T_YOKO", TwipsRect(1170, 240, 1695, 320));
  MakeLabel(styles, "Label3", QT_TRANSLATE_NOOP("Gridwright", "【縦文字】"), TwipsRect(220, 650, 975, 210));
  T_TATE_ = MakeTextBox(styles, "T_TATE", TwipsRect(1170, 600, 1695, 320));
  connect(GASO_T_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.GASO_T = t.toStdString(); });
  connect(GASO_K_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.GASO_K = t.toStdString(); });
  connect(T_YOKO_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.T_YOKO = t.toStdString(); });
  connect(T_TATE_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.T_TATE = t.toStdString(); });

  Label4_ = MakeLabel(client_, "Label4", "", TwipsRect(240, 3470, 2160, 255));
  auto* fontFrame = MakeFrame(client_, "Frame5", QT_TRANSLATE_NOOP("Gridwright", "フォント名"), TwipsRect(3000, 3500, 1910, 620));
  Combo1_ = new QComboBox(fontFrame);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->setGeometry(TwipsRect(240, 240, 1575, 315));
  for (const std::string& item : engine::kCombo1Items) Combo1_->addItem(Text(item));
  // Keys and the mouse wheel cannot change the font by accident; an item has to be picked from the
  // list.
  Combo1_->installEventFilter(pickOnly_);
  connect(Combo1_, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { window_.Combo1 = t.toStdString(); });

  auto* autocad = MakeButton(client_, "ECO", QT_TRANSLATE_NOOP("Gridwright", "環境設定"), TwipsRect(120, 3760, 1215, 330));
  connect(autocad, &QPushButton::clicked, this, [this] { form3_->Open(); });
  auto* start = MakeButton(client_, "STARTProg", QT_TRANSLATE_NOOP("Gridwright", "変換"), TwipsRect(4930, 3390, 1050, 700));
  start->setFont(JapaneseFont(kMinchoProportional, 20, true));
  connect(start, &QPushButton::clicked, this, &Form1::StartConversion);

  // The layer boxes lie over their frame's area without belonging to it.
  GASO_T_->raise();
  GASO_K_->raise();
  SetTabOrder({browse, List1_, Option1_[0], Option1_[1], GASO_T_, GASO_K_, T_YOKO_, T_TATE_, Combo1_, start, autocad,
               fine, version, end});
}

void Form1::ShowWorkbookChoice() {
  Label1_->setText(Text(window_.Label1));
  Label1_->setToolTip(window_.Label1.empty() ? QString() : Text(window_.TextA));
  // Clearing and refilling the list would otherwise report a lost selection and set List1ListIndex
  // to -1 before it is read further down, and the chosen sheet would be forgotten.
  QSignalBlocker blocker(List1_);
  List1_->setUpdatesEnabled(false);
  // The counts are compared first, so the loop indexes both lists within their bounds; it stops at
  // the first name that differs.
  bool sameItems = List1_->count() == static_cast<int>(window_.List1Items.size());
  for (int row = 0; sameItems && row < List1_->count(); ++row) {
    sameItems = List1_->item(row)->text().toStdString() == window_.List1Items[static_cast<std::size_t>(row)];
  }
  // The list is filled afresh only for another workbook, so that a run keeps its scroll position.
  if (!sameItems) {
    List1_->clear();
    for (const std::string& name : window_.List1Items) List1_->addItem(Text(name));
  }
  // An index outside the list, such as -1, shows no selection. With the signals blocked, the
  // stored index itself is not changed by that.
  if (window_.List1ListIndex >= 0 && window_.List1ListIndex < List1_->count()) {
    List1_->setCurrentRow(window_.List1ListIndex, QItemSelectionModel::ClearAndSelect);
  } else {
    List1_->clearSelection();
  }
  List1_->setUpdatesEnabled(true);
}

// Brings every control into line with window_. It can run at any time, because the slots that fire
// on the way store the very values just taken from the record.
void Form1::ShowChoices() {
  ShowWorkbookChoice();
  // Setting a box to the text it holds leaves its cursor alone.
  auto setText = [](QLineEdit* box, const std::string& text) {
    if (box->text().toStdString() != text) box->setText(Text(text));
  };
  setText(GASO_T_, window_.GASO_T);
  setText(GASO_K_, window_.GASO_K);
  setText(T_YOKO_, window_.T_YOKO);
  setText(T_TATE_, window_.T_TATE);
  // The box is not editable, so a font name missing from its items leaves the shown item as it
  // was.
  Combo1_->setCurrentText(Text(window_.Combo1));
  Option1_[window_.Option1Multiline ? 1 : 0]->setChecked(true);
  ProgressBar1_->setValue(window_.ProgressBar1);
  Label100_->setText(Text(window_.Label100));
  Label4_->setText(Text(window_.Label4));
  // ShowProgress compares against these two, so they must match what the widgets show now; a stale
  // value would make it skip a change that is needed.
  shownBar_ = window_.ProgressBar1;
  shownLabel_ = window_.Label100;
}

// Brings the window from its defaults to the stored state: first the settings file, then the
// preferences, then the search for AutoCAD, which needs the version and path loaded before. The
// controls are updated at the end, when all records are settled.
void Form1::StartUp() {
  autocad_.autocadVersionChoice = 0;
  std::string rejectedSettings;
  const double storedVersion = LoadSettings(platform::SettingsPathIn(programDirectory_),
                                            {window_, fine_, autocad_, run_.state.autocadExePath}, &rejectedSettings);
  // A damaged or hostile settings file: the fields that keep their defaults are named once.
  if (!rejectedSettings.empty()) ShowMessage(rejectedSettings, kConfirmTitle, engine::MessageIcon::Exclamation);
  preferences_ = LoadPreferences(PreferencesPathIn(programDirectory_));
  window_.look = preferences_.sheetLook ? engine::DrawingLook::Sheet : engine::DrawingLook::Classic;
  {
    const QSignalBlocker quiet(menu_.sheetLook);  // showing the stored choice is no new choice
    menu_.sheetLook->setChecked(preferences_.sheetLook);
  }
  FillRecentMenu(menu_.recent, preferences_.recentWorkbooks, [this](const QString& path) { ChooseRecentWorkbook(path); });
  run_.state.scriptPath = platform::ScriptPathIn(programDirectory_).string();
  // A typed path that names an existing file is in use: nothing needs to be found.
  const bool typedPathInUse = autocad_.useDefaultInstall == 0 && NamesExistingFile(autocad_.userAutocadPath);
  // The last argument is called from within ResolveAutocad when it has something to say. The text
  // is dropped when a typed path is in use, replaced by an offer when a newer AutoCAD is on the
  // disk, and shown as it is in the remaining case.
  const ResolvedAutocad resolved = ResolveAutocad(
      autocad_, storedVersion, run_.state.autocadExePath, [](std::string_view path) { return platform::PathExists(path); },
      [this, typedPathInUse](std::string_view text) {
        if (typedPathInUse) return;
        if (!settings::FindNewerAutocads([](std::string_view path) { return platform::PathExists(path); }).empty()) {
          OfferNewerAutocad();
          return;
        }
        ShowMessageBox(this, text, kConfirmTitle, engine::MessageIcon::None);
      });
  run_.state.autocadExePath = resolved.exePath;
  // The name that ResolveAutocad supplies has precedence. An empty one leaves Label4 alone unless
  // the typed path below yields a release name.
  if (!resolved.label4.empty()) window_.Label4 = resolved.label4;
  // A newer AutoCAD in use as a typed path shows its name, where no known version names one.
  if (resolved.label4.empty() && autocad_.useDefaultInstall == 0) {
    const std::string name = settings::AutocadReleaseName(run_.state.autocadExePath);
    if (!name.empty()) window_.Label4 = name;
  }
  // No workbook is chosen at the start, whatever the loading put into this field.
  window_.TextA.clear();
  ShowChoices();
}

// Lets the user pick one of the newer releases found on the disk. Cancelling leaves autocad_
// untouched; a pick is stored in the record and reaches the settings file when SaveAndEnd writes
// it.
void Form1::OfferNewerAutocad() {
  const std::vector<settings::NewerAutocad> found =
      settings::FindNewerAutocads([](std::string_view path) { return platform::PathExists(path); });
  QStringList names;
  for (const settings::NewerAutocad& autocad : found) names << Text(autocad.name);
  bool chosen = false;
  // The list is not editable, so the returned text is one of the names offered and the loop below
  // finds its entry.
  const QString name = QInputDialog::getItem(
      this, Tr(kConfirmTitle),
      Tr(QT_TRANSLATE_NOOP("Gridwright",
                           "登録されている AutoCAD は見つかりませんでしたが、次の AutoCAD があります。\n"
                           "使う AutoCAD を選んで下さい (環境設定の起動ファイルとして保存されます)。")),
      names, 0, false, &chosen);
  if (!chosen) return;
  for (const settings::NewerAutocad& autocad : found) {
    if (Text(autocad.name) != name) continue;
    // Kept as a typed path: the settings record has no codes for these releases.
    autocad_.userAutocadPath = autocad.standardPath;
    autocad_.useDefaultInstall = 0;
  }
}

void Form1::ChooseWorkbookWithDialog() {
  // A run handles window events between its steps, so an action can arrive in the middle of one.
  // Changing the workbook then would alter the record the engine is working from.
  if (running_ || ending_) return;
  QString folder = preferences_.lastFolder;
  // Without a remembered folder the dialog starts beside the current workbook; with neither, the
  // folder stays empty.
  if (folder.isEmpty() && !window_.TextA.empty()) folder = QFileInfo(Text(window_.TextA)).absolutePath();
  const std::string chosen = fileDialog_(this, folder);
  AfterChoice(ChooseWorkbookByDialog(window_, chosen, listSheets_));
}

// Dropped files and recent items both come through here, so both get the same checks and the same
// error messages.
void Form1::DropFiles(const std::vector<std::string>& paths) {
  if (running_ || ending_) return;
  AfterChoice(ChooseWorkbookByDrop(window_, paths, listSheets_));
}

void Form1::ChooseRecentWorkbook(const QString& path) { DropFiles({path.toStdString()}); }

// Common end of every way to choose a workbook. The controls are updated before an error is shown,
// so the window behind the message already matches the record.
void Form1::AfterChoice(const ChoiceResult& result) {
  ShowWorkbookChoice();
  if (!result.errorMessage.empty()) {
    ShowMessage(result.errorMessage, kConfirmTitle, engine::MessageIcon::Exclamation);
    return;
  }
  // No error and still no workbook means that there is nothing to remember, so the recent list and
  // the preferences file stay as they are.
  if (window_.Label1.empty() || window_.TextA.empty()) return;
  RememberWorkbook(preferences_, Text(window_.TextA));
  SavePreferences();
  // The next step is the sheet: the keyboard is there, whatever had the focus before.
  if (List1_->count() > 0) List1_->setFocus(Qt::OtherFocusReason);
}

// Writes the preferences and rebuilds the recent menu from the same list, so the two cannot drift
// apart. The ui:: prefix is needed because this member hides the free function of the same name.
void Form1::SavePreferences() {
  // The recent list and the output choice are kept at once: they are no part of what END saves.
  ui::SavePreferences(PreferencesPathIn(programDirectory_), preferences_);
  FillRecentMenu(menu_.recent, preferences_.recentWorkbooks, [this](const QString& path) { ChooseRecentWorkbook(path); });
}

void Form1::ChooseOutputs() {
  OutputsDialog dialog(preferences_.outputs, Path(programDirectory_), this);
  // The dialog works on its own choice; unless it is accepted, the preferences and their file
  // remain unchanged.
  if (dialog.exec() != QDialog::Accepted) return;
  preferences_.outputs = dialog.choice();
  SavePreferences();
}

// Sets the look for the next drawing as well as the stored preference, so a change needs no
// restart.
void Form1::ChooseSheetLook(bool checked) {
  preferences_.sheetLook = checked;
  window_.look = checked ? engine::DrawingLook::Sheet : engine::DrawingLook::Classic;
  SavePreferences();
}

namespace {

// What a drop would take: the first local file, with an accepted extension.
bool OffersWorkbook(const QMimeData* data) {
  const std::vector<std::string> files = LocalFiles(data);
  // Just the first file decides: a text file followed by a workbook is refused, even though the
  // second one would do.
  return !files.empty() && HasWorkbookExtension(files.front());
}

}  // namespace

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  // Refused here, a file of the wrong type shows the no-drop cursor while it is dragged.
  if (!running_ && !ending_ && OffersWorkbook(event->mimeData())) event->acceptProposedAction();
}

// The conditions are tested again on every move, because the answer given on entering can become
// outdated while the file is held over the window.
void Form1::dragMoveEvent(QDragMoveEvent* event) {
  if (!running_ && !ending_ && OffersWorkbook(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void Form1::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (paths.empty()) return;
  // The drop is answered before the workbook is opened, since DropFiles may stop at a password
  // prompt or a message box.
  event->acceptProposedAction();
  DropFiles(paths);
}

// Runs one conversion from start to end: prepares the extra outputs and the text measure, lets the
// engine work, detaches those helpers, brings the window back and then reports. The engine calls
// back into this object while RunConversion is active, so the state set before the call must be
// complete.
void Form1::StartConversion() {
  if (running_ || ending_) return;
  // Disabling the controls moves the focus away, and the message boxes give it to the first
  // control when they close: it is put back where the user left it.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  // Set before the engine starts, because the first handled event could already be a click or an
  // attempt to close the window.
  running_ = true;
  endRequested_ = false;
  // Determined once before the run; its negation goes to RunOutputs, which thus knows in advance
  // that AutoCAD cannot be started.
  const bool autocadCanStart = platform::CanStartAutocad(run_.state.autocadExePath);
  RunOutputs outputs(preferences_.outputs, programDirectory_, window_.TextA, window_.SelectedSheet(), !autocadCanStart);
  run_.extraDrawings = outputs.drawings();
  const std::unique_ptr<engine::TextMeasure> textMeasure = fonts::MeasureForLook(window_.look);
  // run_ gets a plain pointer while the local unique_ptr keeps the ownership. The object must stay
  // alive until RunConversion has returned.
  run_.textMeasure = textMeasure.get();
  run_.scriptFillLayer = "FILL";  // the DXF's fill layer; the script draws fills in the sheet look only
  run_.scriptForm = settings::RemembersTextJustification(run_.state.autocadExePath) ? engine::ScriptForm::Release2015
                                                                                    : engine::ScriptForm::Classic;
  engine::RunResult result;
  try {
    result = engine::RunConversion(run_);
  } catch (const std::exception& error) {
    // An exception becomes an ordinary failed result, so the cleanup, the re-enabling and the
    // message below happen on this path too.
    result.outcome = engine::RunOutcome::Failed;
    result.message = error.what();
  }
  // run_ outlives this call, but the drawings and the text measure come from locals. Both links
  // are cut here so that no pointer to them remains for the next run.
  run_.extraDrawings.clear();
  run_.textMeasure = nullptr;
  // A failed output explains the failure only when the engine named no particular cause; a more
  // precise cause from the engine is kept.
  if (result.outcome == engine::RunOutcome::Failed && result.failure == engine::FailureKind::Other && outputs.failed()) {
    result.failure = engine::FailureKind::OutputUnwritable;
  }
  running_ = false;
  // The run may have left the window disabled, and after an exception nothing else would enable it
  // again. Without such a change the call does nothing.
  SetWindowEnabled(true);
  ShowChoices();
  // Ending comes before every report: once the program is to end, no message and no file list is
  // shown.
  if (result.outcome == engine::RunOutcome::ApplicationEnded || endRequested_) {
    EndProgram();
    return;
  }
  // When just the launch of AutoCAD failed, the script had already been written to its end, so its
  // files are listed as after a complete run.
  const bool scriptComplete = result.outcome == engine::RunOutcome::Completed ||
                              (result.outcome == engine::RunOutcome::Failed && result.failure == engine::FailureKind::LaunchFailed);
  if (scriptComplete) {
    std::vector<std::filesystem::path> written{run_.state.scriptPath};
    written.insert(written.end(), outputs.files().begin(), outputs.files().end());
    ShowWrittenFiles(written);
  }
  if (result.outcome == engine::RunOutcome::Failed && result.failure == engine::FailureKind::LaunchFailed) {
    ReportLaunchFailure(result.message, outputs.dxf());
  } else if (result.outcome == engine::RunOutcome::Failed) {
    ShowMessage(result.message.empty() ? std::string("変換できませんでした。") : result.message, kConfirmTitle,
                engine::MessageIcon::Exclamation);
  }
  // Comes last because the message boxes above move the focus when they close.
  RestoreFocus(focused);
}

void Form1::ShowWrittenFiles(const std::vector<std::filesystem::path>& files) {
  QStringList names;
  QStringList paths;
  for (const std::filesystem::path& file : files) {
    names << Path(file.filename());
    paths << Path(file);
  }
  // Both texts are substituted in a single arg call, so a "%1" in a file name is not taken for a
  // placeholder. Without a timeout the line stays until another message replaces it; the full
  // paths go into the tool tip.
  statusLine_->showMessage(
      Tr(QT_TRANSLATE_NOOP("Gridwright", "%1 で書き出しました: %2")).arg(Text(window_.Label32), names.join(QStringLiteral(", "))));
  statusLine_->setToolTip(paths.join(QLatin1Char('\n')));
}

QString Form1::statusText() const { return statusLine_->currentMessage(); }

// Tells the user that the script is complete although AutoCAD did not start. If a DXF file of the
// same drawing exists, the message becomes a question whether to open it.
void Form1::ReportLaunchFailure(const std::string& reason, const std::filesystem::path& dxf) {
  QString text = Tr(QT_TRANSLATE_NOOP("Gridwright", "AutoCAD を起動できませんでした。")) + QStringLiteral("\n") + Text(reason) +
                 QStringLiteral("\n\n") +
                 Tr(QT_TRANSLATE_NOOP("Gridwright", "スクリプトは最後まで書き出されています:")) + QStringLiteral("\n") +
                 Text(run_.state.scriptPath);
  // With an error code the existence test does not throw; a path that cannot be examined counts as
  // not there, and the plain message is shown.
  std::error_code ignored;
  if (dxf.empty() || !std::filesystem::exists(dxf, ignored)) {
    ShowMessageBox(this, text.toStdString(), kConfirmTitle, engine::MessageIcon::Exclamation);
    return;
  }
  text += QStringLiteral("\n\n") + Tr(QT_TRANSLATE_NOOP("Gridwright", "同じ図面の DXF ファイルを、DXF を開く既定のプログラムで開きますか？")) +
          QStringLiteral("\n") + Path(dxf);
  if (!AskYesNo(this, text.toStdString(), kConfirmTitle)) return;
  // A false result means that the desktop did not take the file, so its path is shown for the user
  // to open by hand.
  if (!openDocument_(dxf)) {
    ShowMessageBox(this,
                   (Tr(QT_TRANSLATE_NOOP("Gridwright", "DXF ファイルを開くプログラムが見つかりません。")) + QStringLiteral("\n") +
                    Path(dxf))
                       .toStdString(),
                   kConfirmTitle, engine::MessageIcon::Exclamation);
  }
}

void Form1::RestoreFocus(QPointer<QWidget> focused) {
  // The focus is left alone when the program is ending, when the widget is gone or disabled, or
  // when it belongs to another window such as an open settings dialog, which would otherwise lose
  // its place to this one.
  if (ending_ || focused == nullptr || focused->window() != this || !focused->isEnabled()) return;
  activateWindow();
  focused->setFocus(Qt::OtherFocusReason);
}

// Records the drawing for the preview under the same running_ guard as a conversion, since it also
// reports to this window and can let events through.
void Form1::ShowPreview() {
  if (running_ || ending_) return;
  const QPointer<QWidget> focused = QApplication::focusWidget();
  running_ = true;
  PreviewResult preview = RecordPreview(window_, fine_, *this);
  running_ = false;
  SetWindowEnabled(true);
  ShowChoices();
  if (!preview.failure.empty()) ShowMessage(preview.failure, kConfirmTitle, engine::MessageIcon::Exclamation);
  // Back in the main window after the preview, the user finds the focus where it was.
  RestoreFocus(focused);
  // Must follow RestoreFocus, which activates the main window and would put the preview behind it.
  // The recorded drawing is moved out, as it is not needed here again.
  if (preview.drawing) preview_->ShowDrawing(std::move(*preview.drawing), Text(window_.SelectedSheet()));
}

// Used by the END button and the menu's quit item. A failed save is reported but does not keep the
// program open. Closing the window by its frame goes through closeEvent instead and saves no
// settings.
void Form1::SaveAndEnd() {
  if (running_ || ending_) return;
  if (!SaveSettings(platform::SettingsPathIn(programDirectory_), window_, fine_, autocad_)) {
    ShowMessage("設定ファイルを保存できませんでした。\r\n" + platform::SettingsPathIn(programDirectory_).string(),
                kConfirmTitle, engine::MessageIcon::Exclamation);
  }
  EndProgram();
}

// ending_ is set first, so whatever the hiding sets off finds the program already ending and
// starts nothing new. The windows are just hidden; their destruction is left to the owner of this
// object.
void Form1::EndProgram() {
  ending_ = true;
  // Open dialogs close without their OK: nothing they hold unconfirmed is taken.
  form2_->hide();
  form3_->hide();
  about_->hide();
  preview_->hide();
  hide();
  emit programEnded();
}

void Form1::closeEvent(QCloseEvent* event) {
  // A run in progress owns the window: it cannot be closed until the run is over.
  if (running_) {
    event->ignore();
    return;
  }
  event->accept();
  // When the window is closed after EndProgram has run, programEnded must not be emitted a second
  // time.
  if (!ending_) EndProgram();
}

void Form1::ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) {
  ShowMessageBox(this, text, title, icon);
}

// Called by the engine for each step of progress. The widgets are left alone unless the bar value
// or the text differs from what was last shown.
void Form1::ShowProgress(int barValue, std::string_view labelText) {
  // The first phase's sweep repeats each value thousands of times: only changes reach the widgets.
  if (barValue != shownBar_) {
    shownBar_ = barValue;
    ProgressBar1_->setValue(barValue);
  }
  if (labelText != shownLabel_) {
    shownLabel_.assign(labelText);
    // A string_view need not end in a null character, so its length is passed along.
    Label100_->setText(QString::fromUtf8(labelText.data(), static_cast<qsizetype>(labelText.size())));
  }
}

// Called often by a running engine, but passes control to Qt at most once per interval: 10 ms
// after the last time it returns at once, after 15 ms it handles events. An invalid timer, as
// before the first call, means handling them immediately.
void Form1::ProcessPendingEvents() {
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMilliseconds) return;
  QCoreApplication::processEvents();
  // Started after the events are handled, so time spent in their handlers does not count towards
  // the next interval.
  sinceEvents_.start();
}

// Stores the engine's texts in the record and touches no widget. Label32 is read again after the
// run, when ShowWrittenFiles builds the status line.
void Form1::SetCountLabel(engine::CountLabel label, std::string_view text) {
  switch (label) {
    case engine::CountLabel::Label5:
      window_.Label5 = text;
      break;
    case engine::CountLabel::Label8:
      window_.Label8 = text;
      break;
    case engine::CountLabel::Label6:
      window_.Label6 = text;
      break;
    case engine::CountLabel::Label7:
      window_.Label7 = text;
      break;
    case engine::CountLabel::Label32:
      window_.Label32 = text;
      break;
  }
}

// Switches the client area and the menu bar, not the window as a whole, so the separate dialogs
// stay usable during a run. Repeated calls with the same state are ignored.
void Form1::SetWindowEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  client_->setEnabled(enabled);
  menu_.bar->setEnabled(enabled);
  // Makes the next ProcessPendingEvents handle events without waiting, so the disabled look is
  // painted right away.
  if (!enabled) sinceEvents_.invalidate();
}

void Form1::ChoicesChanged() { ShowChoices(); }

// Called while the engine is still working, so it just records the wish. StartConversion acts on
// it after the engine has returned and its helpers are detached.
void Form1::EndApplication() { endRequested_ = true; }

}  // namespace gridwright::ui
