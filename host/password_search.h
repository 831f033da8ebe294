// How an encrypted workbook of any format finds its password: Excel's built-in default one
// first, without asking (Excel opens such files as if they were not encrypted), then the
// user's, asked again after each wrong one until the user gives up.
#pragma once

#include <functional>
#include <string_view>

#include "host/password.h"

namespace gridwright::host {

// `fits` tries one password (UTF-8) and takes it on when it opens the file. Throws
// WorkbookReadError: PasswordRequired when no password was given, WrongPassword when the
// user gave up after a wrong one.
void FindPassword(const std::function<bool(std::string_view)>& fits, const PasswordSource& passwords);

}  // namespace gridwright::host
