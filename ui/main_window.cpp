#include "ui/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <exception>

#include "engine/conversion_run.h"
#include "host/workbook.h"
#include "platform/program_directory.h"
#include "platform/windows_path.h"
#include "ui/about_dialog.h"
#include "ui/autocad_settings_dialog.h"
#include "ui/fine_adjustment_dialog.h"
#include "ui/japanese_fonts.h"
#include "ui/key_filters.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "ui/settings_session.h"
#include "ui/tab_order.h"
#include "ui/twips.h"
#include "ui/named_widgets.h"

namespace gridwright::ui {
namespace {

// How often a run lets the window handle its events: often enough to stay painted and to keep
// the open dialogs usable, rarely enough that a sweep of a million progress steps costs nothing.
constexpr qint64 kEventIntervalMilliseconds = 15;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string ShowOpenFileDialog(QWidget* parent) {
  QFileDialog dialog(parent, QString::fromUtf8(kOpenDialogTitle));
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(QStringLiteral("xls"));
  dialog.setNameFilters({QString::fromUtf8("EXCELファイル (*.xls *.XLS)"), QString::fromUtf8("すべてのファイル (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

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
      fileDialog_(ShowOpenFileDialog),
      listSheets_([](const std::filesystem::path& path) { return host::ListSheets(path); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8("  Ｇｒｉｄｗｒｉｇｈｔ"));
  setWindowIcon(ProgramIcon());
  setFont(JapaneseFont(kGothicProportional));
  setFixedSize(TwipsSize(6120, 4185));
  setAcceptDrops(true);
  BuildControls();
  form2_ = new FineAdjustmentDialog(fine_, this);
  form3_ = new AutocadSettingsDialog(autocad_, this);
  about_ = new AboutDialog(this);
  ShowChoices();
}

Form1::~Form1() {
  // The controls and dialogs report into this window's records: they go before the records do.
  delete client_;
  delete form2_;
  delete form3_;
  delete about_;
}

void Form1::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setGeometry(rect());
  pickOnly_ = new PickOnlyFilter(this);

  Label21_ = MakeLabel(client_, "Label21", "Excelファイル Drag ＆ Drop", TwipsRect(120, 150, 2775, 210));
  Label1_ = MakeLabel(client_, "Label1", "", TwipsRect(120, 370, 3615, 350));
  Label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label1_->setAutoFillBackground(true);
  Label1_->setBackgroundRole(QPalette::Base);
  auto* browse = MakeButton(client_, "Command1", "参照", TwipsRect(3840, 370, 900, 375));
  connect(browse, &QPushButton::clicked, this, &Form1::ChooseWorkbookWithDialog);
  Label20_ = MakeLabel(client_, "Label20", "SHEET", TwipsRect(120, 780, 735, 210));
  List1_ = new QListWidget(client_);
  List1_->setObjectName(QStringLiteral("List1"));
  List1_->setGeometry(TwipsRect(120, 990, 2295, 960));
  List1_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(List1_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = List1_->selectedItems();
    window_.List1ListIndex = selected.isEmpty() ? -1 : List1_->row(selected.front());
  });

  const QFont mincho = JapaneseFont(kMinchoProportional);
  auto* version = MakeButton(client_, "VERS", "Ver", TwipsRect(3840, 30, 900, 330));
  version->setFont(mincho);
  connect(version, &QPushButton::clicked, this, [this] { about_->Open(); });
  auto* end = MakeButton(client_, "ProgEND", "END", TwipsRect(5030, 30, 1080, 330));
  end->setFont(mincho);
  connect(end, &QPushButton::clicked, this, &Form1::SaveAndEnd);
  auto* fine = MakeButton(client_, "Command2", "微調整", TwipsRect(5030, 760, 1080, 330));
  connect(fine, &QPushButton::clicked, this, [this] { form2_->OpenFineAdjustments(); });

  auto* textType = MakeFrame(client_, "Frame1", "ＡｕｔｏＣＡＤ文字タイプ", TwipsRect(2640, 1090, 3360, 855));
  Option1_[0] = new QRadioButton(QString::fromUtf8("ダイナミックＴＥＸＴ＋マルチＴＥＸＴ"), textType);
  Option1_[0]->setObjectName(QStringLiteral("Option1(0)"));
  Option1_[0]->setGeometry(TwipsRect(120, 260, 3090, 255));
  Option1_[1] = new QRadioButton(QString::fromUtf8("マルチＴＥＸＴのみ（推奨）"), textType);
  Option1_[1]->setObjectName(QStringLiteral("Option1(1)"));
  Option1_[1]->setGeometry(TwipsRect(120, 530, 3090, 255));
  connect(Option1_[1], &QRadioButton::toggled, this, [this](bool on) { window_.Option1Multiline = on; });

  ProgressBar1_ = new QProgressBar(client_);
  ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1_->setGeometry(TwipsRect(125, 2040, 5100, 255));
  ProgressBar1_->setRange(0, 100);
  ProgressBar1_->setTextVisible(false);
  Label100_ = MakeLabel(client_, "Label100", "", TwipsRect(5270, 2040, 720, 255));

  auto* layers = MakeFrame(client_, "Frame2", "描画 画層名", TwipsRect(135, 2400, 2775, 975));
  MakeLabel(layers, "Label22", "【文字】", TwipsRect(230, 300, 680, 210));
  MakeLabel(layers, "Label23", "【罫線】", TwipsRect(230, 650, 680, 210));
  GASO_T_ = MakeTextBox(client_, "GASO_T", TwipsRect(1080, 2640, 1695, 320));
  GASO_K_ = MakeTextBox(client_, "GASO_K", TwipsRect(1080, 3000, 1695, 320));
  auto* styles = MakeFrame(client_, "Frame3", "文字スタイル", TwipsRect(3000, 2400, 3000, 975));
  MakeLabel(styles, "Label2", "【横文字】", TwipsRect(220, 300, 975, 210));
  T_YOKO_ = MakeTextBox(styles, "T_YOKO", TwipsRect(1170, 240, 1695, 320));
  MakeLabel(styles, "Label3", "【縦文字】", TwipsRect(220, 650, 975, 210));
  T_TATE_ = MakeTextBox(styles, "T_TATE", TwipsRect(1170, 600, 1695, 320));
  connect(GASO_T_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.GASO_T = t.toStdString(); });
  connect(GASO_K_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.GASO_K = t.toStdString(); });
  connect(T_YOKO_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.T_YOKO = t.toStdString(); });
  connect(T_TATE_, &QLineEdit::textChanged, this, [this](const QString& t) { window_.T_TATE = t.toStdString(); });

  Label4_ = MakeLabel(client_, "Label4", "", TwipsRect(240, 3470, 2160, 255));
  auto* fontFrame = MakeFrame(client_, "Frame5", "フォント名", TwipsRect(3000, 3500, 1910, 620));
  Combo1_ = new QComboBox(fontFrame);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->setGeometry(TwipsRect(240, 240, 1575, 315));
  for (const std::string& item : engine::kCombo1Items) Combo1_->addItem(Text(item));
  Combo1_->installEventFilter(pickOnly_);
  connect(Combo1_, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { window_.Combo1 = t.toStdString(); });

  auto* autocad = MakeButton(client_, "ECO", "環境設定", TwipsRect(120, 3760, 1215, 330));
  connect(autocad, &QPushButton::clicked, this, [this] { form3_->Open(); });
  auto* start = MakeButton(client_, "STARTProg", "変換", TwipsRect(4930, 3390, 1050, 700));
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
  QSignalBlocker blocker(List1_);
  List1_->setUpdatesEnabled(false);
  bool sameItems = List1_->count() == static_cast<int>(window_.List1Items.size());
  for (int row = 0; sameItems && row < List1_->count(); ++row) {
    sameItems = List1_->item(row)->text().toStdString() == window_.List1Items[static_cast<std::size_t>(row)];
  }
  // The list is filled afresh only for another workbook, so that a run keeps its scroll position.
  if (!sameItems) {
    List1_->clear();
    for (const std::string& name : window_.List1Items) List1_->addItem(Text(name));
  }
  if (window_.List1ListIndex >= 0 && window_.List1ListIndex < List1_->count()) {
    List1_->setCurrentRow(window_.List1ListIndex, QItemSelectionModel::ClearAndSelect);
  } else {
    List1_->clearSelection();
  }
  List1_->setUpdatesEnabled(true);
}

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
  Combo1_->setCurrentText(Text(window_.Combo1));
  Option1_[window_.Option1Multiline ? 1 : 0]->setChecked(true);
  ProgressBar1_->setValue(window_.ProgressBar1);
  Label100_->setText(Text(window_.Label100));
  Label4_->setText(Text(window_.Label4));
  shownBar_ = window_.ProgressBar1;
  shownLabel_ = window_.Label100;
}

void Form1::StartUp() {
  autocad_.autocadVersionChoice = 0;
  std::string rejectedSettings;
  const double storedVersion = LoadSettings(platform::SettingsPathIn(programDirectory_),
                                            {window_, fine_, autocad_, run_.state.autocadExePath}, &rejectedSettings);
  // A damaged or hostile settings file: the fields that keep their defaults are named once.
  if (!rejectedSettings.empty()) ShowMessage(rejectedSettings, kConfirmTitle, engine::MessageIcon::Exclamation);
  run_.state.scriptPath = platform::ScriptPathIn(programDirectory_).string();
  const ResolvedAutocad resolved = ResolveAutocad(
      autocad_, storedVersion, run_.state.autocadExePath, [](std::string_view path) { return platform::PathExists(path); },
      [this](std::string_view text) { ShowMessageBox(this, text, kConfirmTitle, engine::MessageIcon::None); });
  run_.state.autocadExePath = resolved.exePath;
  if (!resolved.label4.empty()) window_.Label4 = resolved.label4;
  window_.TextA.clear();
  ShowChoices();
}

void Form1::ChooseWorkbookWithDialog() {
  const std::string chosen = fileDialog_(this);
  const ChoiceResult result = ChooseWorkbookByDialog(window_, chosen, listSheets_);
  ShowWorkbookChoice();
  if (!result.errorMessage.empty()) ShowMessage(result.errorMessage, kConfirmTitle, engine::MessageIcon::Exclamation);
}

void Form1::DropFiles(const std::vector<std::string>& paths) {
  if (running_ || ending_) return;
  const ChoiceResult result = ChooseWorkbookByDrop(window_, paths, listSheets_);
  ShowWorkbookChoice();
  if (!result.errorMessage.empty()) ShowMessage(result.errorMessage, kConfirmTitle, engine::MessageIcon::Exclamation);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!running_ && !ending_ && !LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
  if (!running_ && !ending_) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  DropFiles(paths);
}

void Form1::StartConversion() {
  if (running_ || ending_) return;
  running_ = true;
  endRequested_ = false;
  engine::RunResult result;
  try {
    result = engine::RunConversion(run_);
  } catch (const std::exception& error) {
    result.outcome = engine::RunOutcome::Failed;
    result.message = error.what();
  }
  running_ = false;
  SetWindowEnabled(true);
  ShowChoices();
  if (result.outcome == engine::RunOutcome::ApplicationEnded || endRequested_) {
    EndProgram();
    return;
  }
  if (result.outcome == engine::RunOutcome::Failed) {
    ShowMessage(result.message.empty() ? std::string("変換できませんでした。") : result.message, kConfirmTitle,
                engine::MessageIcon::Exclamation);
  }
}

void Form1::SaveAndEnd() {
  if (running_ || ending_) return;
  if (!SaveSettings(platform::SettingsPathIn(programDirectory_), window_, fine_, autocad_)) {
    ShowMessage("設定ファイルを保存できませんでした。\r\n" + platform::SettingsPathIn(programDirectory_).string(),
                kConfirmTitle, engine::MessageIcon::Exclamation);
  }
  EndProgram();
}

void Form1::EndProgram() {
  ending_ = true;
  // Open dialogs close without their OK: nothing they hold unconfirmed is taken.
  form2_->hide();
  form3_->hide();
  about_->hide();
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
  if (!ending_) EndProgram();
}

void Form1::ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) {
  ShowMessageBox(this, text, title, icon);
}

void Form1::ShowProgress(int barValue, std::string_view labelText) {
  // The first phase's sweep repeats each value thousands of times: only changes reach the widgets.
  if (barValue != shownBar_) {
    shownBar_ = barValue;
    ProgressBar1_->setValue(barValue);
  }
  if (labelText != shownLabel_) {
    shownLabel_.assign(labelText);
    Label100_->setText(QString::fromUtf8(labelText.data(), static_cast<qsizetype>(labelText.size())));
  }
}

void Form1::ProcessPendingEvents() {
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMilliseconds) return;
  QCoreApplication::processEvents();
  sinceEvents_.start();
}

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

void Form1::SetWindowEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  client_->setEnabled(enabled);
  if (!enabled) sinceEvents_.invalidate();
}

void Form1::ChoicesChanged() { ShowChoices(); }

void Form1::EndApplication() { endRequested_ = true; }

}  // namespace gridwright::ui
