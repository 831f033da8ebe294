// The engine's fixed messages, as the window shows them: listed here so that the translation
// tools find them (the engine itself has no Qt). ShowMessageBox looks every text up.
#include <QtGlobal>

namespace gridwright::ui {
namespace {

[[maybe_unused]] constexpr const char* kEngineMessages[] = {
    QT_TRANSLATE_NOOP("Gridwright", "ファイルを選択して下さい。"),
    QT_TRANSLATE_NOOP("Gridwright", "SHEET を選択して下さい。"),
    QT_TRANSLATE_NOOP("Gridwright", "Excelファイルが保護されています。　　\r\n\r\n保護を解除してから実行して下さい。　　"),
    QT_TRANSLATE_NOOP("Gridwright", "実行エラー"),
    QT_TRANSLATE_NOOP("Gridwright", "変換できませんでした。"),
};

}  // namespace
}  // namespace gridwright::ui
