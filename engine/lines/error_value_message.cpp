#include "engine/lines/error_value_message.h"

namespace gridwright::engine {
namespace {

// "A" ... "Z", "AA" ... for a 1-based column.
std::string ColumnLetters(std::int32_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

}  // namespace

std::string ErrorValueMessage(std::int32_t row, std::int32_t column) {
  // The run's row 1 and column A are the inserted margin: the user's cell is one up and one left.
  const std::int32_t sheetRow = row - 1;
  const std::int32_t sheetColumn = column - 1;
  return std::to_string(sheetRow) + "行" + std::to_string(sheetColumn) + "列 (" + ColumnLetters(sheetColumn) +
         std::to_string(sheetRow) + ")" + " のセルにエラー値が存在します。" + "\r" + "修正または削除してください。";
}

void EndOnErrorValue(RunContext& run, std::int32_t row, std::int32_t column) {
  run.ui.ShowMessage(ErrorValueMessage(row, column), kErrorValueTitle, MessageIcon::Exclamation);
  run.ui.EndApplication();
  throw ApplicationEnded{};
}

}  // namespace gridwright::engine
