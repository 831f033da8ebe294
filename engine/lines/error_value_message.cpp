#include "engine/lines/error_value_message.h"

namespace gridwright::engine {

std::string ErrorValueMessage(std::int32_t row, std::int32_t column) {
  return std::to_string(row) + "行" + std::to_string(column) + "列" + " のセルにエラー値が存在します。" + "\r" +
         "修正または削除してください。";
}

void EndOnErrorValue(RunContext& run, std::int32_t row, std::int32_t column) {
  run.ui.ShowMessage(ErrorValueMessage(row, column), kErrorValueTitle, MessageIcon::Exclamation);
  run.ui.EndApplication();
  throw ApplicationEnded{};
}

}  // namespace gridwright::engine
