// The message that ends the program when a cell holds an error value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run_context.h"

namespace gridwright::engine {

inline constexpr char kErrorValueTitle[] = "実行エラー";

// Names the visited cell (given in the run's numbering, with the inserted margin row and column)
// as the user sees it in the workbook: the run's cell (13, 6) is the sheet's E12, and the message is
// "12行5列 (E12) のセルにエラー値が存在します。" followed by CR and "修正または削除してください。".
std::string ErrorValueMessage(std::int32_t row, std::int32_t column);

// Shows the message for the visited cell, ends the application and unwinds the run, so that
// nothing further reaches the script.
[[noreturn]] void EndOnErrorValue(RunContext& run, std::int32_t row, std::int32_t column);

}  // namespace gridwright::engine
