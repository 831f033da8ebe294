/*
 * Edits one shared record of margins, size factors and text options through a dialog that is
 * hidden and shown again rather than rebuilt. Values go from the record into the controls each
 * time the dialog is opened or reset, and come back when OK has found every number box valid.
 * Resetting writes to the record at once, without OK. Key filters restrict what can be typed, but
 * the texts are still parsed and checked before storing, because a box can be empty or hold a lone
 * ".".
 */
#include "ui/fine_adjustment_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>
#include <optional>
#include <string>

#include "engine/script_number_text.h"
#include "ui/japanese_fonts.h"
#include "ui/key_filters.h"
#include "ui/message_box.h"
#include "ui/tab_order.h"
#include "ui/named_widgets.h"
#include "ui/translation.h"

namespace gridwright::ui {
namespace {

constexpr const char* kMissingValueMessage =
    QT_TRANSLATE_NOOP("Gridwright", "設定値が入力されていない項目があります。　　\r\n\r\n入力し直して下さい。　　");
constexpr const char* kWrongValueMessage =
    QT_TRANSLATE_NOOP("Gridwright", "設定値に誤りがあります。　　\r\n\r\n入力し直して下さい。　　");

QLineEdit* MakeNumberBox(QWidget* parent, const char* name, QRect geometry) {
  QLineEdit* box = MakeTextBox(parent, name, geometry);
  box->setAlignment(Qt::AlignRight);
  box->setContextMenuPolicy(Qt::NoContextMenu);  // no pasting around the key rules
  return box;
}

QString NumberText(float value) { return QString::fromStdString(engine::ScriptNumberText(value)); }

// A box's text as a single-precision decimal with "." as the decimal mark; nothing for text that
// is not such a number (a lone ".").
std::optional<float> ParseNumber(const QString& text) {
  // from_chars ignores the locale, so "." is the decimal mark on every system. The whole text must
  // be consumed: "1.5" and ".5" give values, while "." gives an error, as does a number too large
  // for a float.
  const std::string bytes = text.toStdString();
  float value = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
  if (error != std::errc() || end != bytes.data() + bytes.size()) return std::nullopt;
  return value;
}

// The record keeps its switches as integers; FillControls checks a box for exactly 1, so this must
// return 1 and not just some nonzero value.
std::int16_t CheckValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

// The dialog edits the caller's record through a reference, so the record must outlive it. Both
// key filters are children of the dialog and are deleted with it.
FineAdjustmentDialog::FineAdjustmentDialog(settings::FineAdjustments& fine, QWidget* parent)
    : QDialog(parent), fine_(fine), numberKeys_(new NumberKeyFilter(this)), pickOnly_(new PickOnlyFilter(this)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "　微調整")));
  setModal(false);
  setFont(JapaneseFont(kGothicProportional));
  setFixedSize(440, 404);

  auto* reset = new QPushButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "設定初期化")), this);
  reset->setObjectName(QStringLiteral("Command1"));
  reset->setGeometry(8, 8, 96, 26);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another control
  // could then press one of them. With this off here and on OK, Enter in a number box just moves
  // the focus.
  reset->setAutoDefault(false);
  connect(reset, &QPushButton::clicked, this, &FineAdjustmentDialog::ResetToDefaults);
  auto* ok = new QPushButton(Tr(QT_TRANSLATE_NOOP("Gridwright", "Ｏ　Ｋ")), this);
  ok->setObjectName(QStringLiteral("ProgEND"));
  ok->setGeometry(336, 8, 96, 26);
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &FineAdjustmentDialog::AcceptFineAdjustments);

  // The margin diagram: a cell with its sample text, the vertical margins at its left, the
  // horizontal ones below it.
  auto* cell = new QFrame(this);
  cell->setObjectName(QStringLiteral("MarginCell"));
  cell->setFrameShape(QFrame::Box);
  cell->setGeometry(120, 46, 312, 72);
  MakeLabel(cell, "Label1", QT_TRANSLATE_NOOP("Gridwright", "ＡａＢｂＣ"), QRect(1, 1, 310, 70), Qt::AlignCenter);
  MakeLabel(this, "Label6", QT_TRANSLATE_NOOP("Gridwright", "上詰め余白"), QRect(8, 42, 104, 16));
  Text1_ = MakeNumberBox(this, "Text1", QRect(8, 58, 64, 22));
  MakeLabel(this, "Label7", QT_TRANSLATE_NOOP("Gridwright", "下詰め余白"), QRect(8, 84, 104, 16));
  Text2_ = MakeNumberBox(this, "Text2", QRect(8, 100, 64, 22));
  MakeLabel(this, "Label2", QT_TRANSLATE_NOOP("Gridwright", "左詰め余白"), QRect(120, 124, 104, 16));
  Text3_ = MakeNumberBox(this, "Text3", QRect(120, 140, 64, 22));
  MakeLabel(this, "Label4", QT_TRANSLATE_NOOP("Gridwright", "両端揃え左右余白"), QRect(216, 124, 120, 16), Qt::AlignHCenter | Qt::AlignVCenter);
  Text5_ = MakeNumberBox(this, "Text5", QRect(244, 140, 64, 22));
  MakeLabel(this, "Label3", QT_TRANSLATE_NOOP("Gridwright", "右詰め余白"), QRect(328, 124, 104, 16), Qt::AlignRight | Qt::AlignVCenter);
  Text4_ = MakeNumberBox(this, "Text4", QRect(368, 140, 64, 22));

  auto* rows = MakeFrame(this, "FrameRowHeight", QT_TRANSLATE_NOOP("Gridwright", "行 高さ"), QRect(8, 170, 208, 50));
  MakeLabel(rows, "Label11", QT_TRANSLATE_NOOP("Gridwright", "AutoCAD = Excel"), QRect(10, 20, 190, 22));
  auto* columns = MakeFrame(this, "FrameColumnWidth", QT_TRANSLATE_NOOP("Gridwright", "列 高さ"), QRect(224, 170, 208, 50));
  MakeLabel(columns, "Label12", QT_TRANSLATE_NOOP("Gridwright", "AutoCAD = Excel ×"), QRect(10, 20, 120, 22));
  Text6_ = MakeNumberBox(columns, "Text6", QRect(136, 20, 62, 22));
  auto* height = MakeFrame(this, "FrameTextHeight", QT_TRANSLATE_NOOP("Gridwright", "文字 高さ"), QRect(8, 224, 208, 50));
  MakeLabel(height, "Label9", QT_TRANSLATE_NOOP("Gridwright", "= Excelフォントサイズ ×"), QRect(10, 20, 130, 22));
  Text7_ = MakeNumberBox(height, "Text7", QRect(142, 20, 56, 22));
  auto* supSub = MakeFrame(this, "FrameSupSub", QT_TRANSLATE_NOOP("Gridwright", "上付き・下付き文字サイズ"), QRect(224, 224, 208, 50));
  MakeLabel(supSub, "Label5", QT_TRANSLATE_NOOP("Gridwright", "= 文字高さ ×"), QRect(10, 20, 120, 22));
  Text8_ = MakeNumberBox(supSub, "Text8", QRect(136, 20, 62, 22));

  auto* multiline = MakeFrame(this, "FrameMultiline", QT_TRANSLATE_NOOP("Gridwright", "マルチＴＥＸＴ"), QRect(8, 278, 424, 70));
  MakeLabel(multiline, "Label10", QT_TRANSLATE_NOOP("Gridwright", "［行間係数］"), QRect(10, 20, 80, 22));
  Combo1_ = new QComboBox(multiline);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->setGeometry(92, 20, 130, 22);
  // The stored choice is the item's text and not its index, so changing the wording of an item
  // makes settings stored with the old wording match nothing in FillControls.
  for (const std::string& item : settings::kLineSpacingItems) Combo1_->addItem(QString::fromStdString(item));
  Combo1_->installEventFilter(pickOnly_);
  Check2_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "文字の下線を有効にする")), multiline);
  Check2_->setObjectName(QStringLiteral("Check2"));
  Check2_->setGeometry(232, 16, 186, 24);
  Check3_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "カラー文字変換を有効にする")), multiline);
  Check3_->setObjectName(QStringLiteral("Check3"));
  Check3_->setGeometry(232, 40, 186, 24);

  auto* vertical = MakeFrame(this, "FrameVertical", QT_TRANSLATE_NOOP("Gridwright", "縦文字"), QRect(8, 352, 424, 46));
  Check1_ = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Gridwright", "半角を全角に変換する")), vertical);
  Check1_->setObjectName(QStringLiteral("Check1"));
  Check1_->setGeometry(10, 18, 300, 24);
  Check1_->setToolTip(Tr(QT_TRANSLATE_NOOP("Gridwright", "ＡｕｔｏＣＡＤでは半角の縦文字は横向きに表示されてしまいます。")));

  // Enter goes round the margins and round the factors.
  numberKeys_->Watch(Text3_, Text5_);
  // The ring of the five margins runs left, justified, right, bottom, top and back to left. Tab
  // takes them in another order, top, bottom, left, justified, right, which SetTabOrder sets
  // below.
  numberKeys_->Watch(Text5_, Text4_);
  numberKeys_->Watch(Text4_, Text2_);
  numberKeys_->Watch(Text2_, Text1_);
  numberKeys_->Watch(Text1_, Text3_);
  // The second ring is separate: column width, text height, super-/subscript size and back to
  // column width. Enter never leads from a margin to a factor.
  numberKeys_->Watch(Text6_, Text7_);
  numberKeys_->Watch(Text7_, Text8_);
  numberKeys_->Watch(Text8_, Text6_);
  SetTabOrder({reset, ok, Text1_, Text2_, Text3_, Text5_, Text4_, Text6_, Text7_, Text8_, Combo1_, Check2_, Check3_,
               Check1_});
}

void FineAdjustmentDialog::keyPressEvent(QKeyEvent* event) {
  // Escape closes the dialog like its frame, storing nothing; Enter does not close it (on a
  // button it presses that button).
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    hide();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The controls are refilled even when the dialog is already visible; raise and activateWindow then
// bring the open one to the front.
void FineAdjustmentDialog::OpenFineAdjustments() {
  FillControls();
  show();
  raise();
  activateWindow();
}

// Copies the whole record into the controls. setText does not pass through the key filter, so the
// boxes show whatever NumberText returns for the stored value.
void FineAdjustmentDialog::FillControls() {
  Text7_->setText(NumberText(fine_.textHeightFactor));
  Text3_->setText(NumberText(fine_.leftMargin));
  Text4_->setText(NumberText(fine_.rightMargin));
  Text5_->setText(NumberText(fine_.justifyMargin));
  Text1_->setText(NumberText(fine_.topMargin));
  Text2_->setText(NumberText(fine_.bottomMargin));
  Text6_->setText(NumberText(fine_.columnWidthFactor));
  // A choice stored with trailing spaces is shown, and kept from now on, without them.
  std::string choice = fine_.lineSpacingChoice;
  // With "1.0  " the last character that is no space is at index 2, so everything from index 3 on
  // goes. For an empty or all-space text the search returns npos, and npos + 1 wraps to 0, which
  // erases the whole text without an error.
  choice.erase(choice.find_last_not_of(' ') + 1);
  fine_.lineSpacingChoice = choice;
  // findText returns -1 for a text that is not in the list. The box then shows no choice, and
  // AcceptFineAdjustments leaves the stored text as it is.
  Combo1_->setCurrentIndex(Combo1_->findText(QString::fromStdString(choice), Qt::MatchExactly | Qt::MatchCaseSensitive));
  Check1_->setChecked(fine_.verticalToFullWidth == 1);
  Text8_->setText(NumberText(fine_.supSubHeightFactor));
  Check2_->setChecked(fine_.underlineEnabled == 1);
  Check3_->setChecked(fine_.colorTextEnabled == 1);
}

// The defaults go straight into the shared record, so they count at once: closing with Escape
// afterwards does not bring the former values back.
void FineAdjustmentDialog::ResetToDefaults() {
  settings::ResetFineAdjustments(fine_);
  FillControls();
}

// Returns void, which lets AcceptFineAdjustments show a warning and leave in one return statement.
// The dialog stays open with the user's texts in it.
void FineAdjustmentDialog::Warn(const char* text) {
  ShowMessageBox(this, text, kConfirmTitle, engine::MessageIcon::Exclamation);
}

// Takes all values or none: empty boxes are reported first, then texts that are no number and zero
// factors, and the record is written after the last check has passed.
void FineAdjustmentDialog::AcceptFineAdjustments() {
  for (const QLineEdit* box : {Text1_, Text2_, Text3_, Text4_, Text5_, Text6_, Text7_, Text8_}) {
    // Emptiness is tested before parsing because an empty text would also fail to parse and would
    // then get the message for a wrong value instead of the one for a missing value.
    if (box->text().isEmpty()) return Warn(kMissingValueMessage);
  }
  // A box whose text is no number (a lone ".") stores nothing at all: half-taken values would
  // leave the settings in a state the user never confirmed.
  const auto textHeight = ParseNumber(Text7_->text());
  const auto left = ParseNumber(Text3_->text());
  const auto right = ParseNumber(Text4_->text());
  const auto justify = ParseNumber(Text5_->text());
  const auto top = ParseNumber(Text1_->text());
  const auto bottom = ParseNumber(Text2_->text());
  const auto columnWidth = ParseNumber(Text6_->text());
  const auto supSub = ParseNumber(Text8_->text());
  if (!textHeight || !left || !right || !justify || !top || !bottom || !columnWidth || !supSub) {
    return Warn(kWrongValueMessage);
  }
  // A zero factor is refused before anything is stored: a run only ever uses values that passed
  // these checks (a stored zero would draw a sheet of no width and report success).
  if (*textHeight == 0 || *columnWidth == 0 || *supSub == 0) return Warn(kWrongValueMessage);
  // Nothing below can be refused any more, so the record changes as a whole. Margins of 0 get this
  // far, because the zero check covers just the three factors.
  fine_.textHeightFactor = *textHeight;
  fine_.leftMargin = *left;
  fine_.rightMargin = *right;
  fine_.justifyMargin = *justify;
  fine_.topMargin = *top;
  fine_.bottomMargin = *bottom;
  fine_.columnWidthFactor = *columnWidth;
  // Without a selected item currentText is empty; storing it would wipe out a line spacing text
  // that the list does not know.
  if (Combo1_->currentIndex() >= 0) fine_.lineSpacingChoice = Combo1_->currentText().toStdString();
  fine_.verticalToFullWidth = CheckValue(Check1_);
  fine_.supSubHeightFactor = *supSub;
  fine_.underlineEnabled = CheckValue(Check2_);
  fine_.colorTextEnabled = CheckValue(Check3_);
  // The dialog is hidden and not destroyed, because the same object is filled and shown again at
  // the next opening.
  hide();
}

}  // namespace gridwright::ui
