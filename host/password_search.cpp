/*
 * Offers candidate passwords to `fits` until one is accepted; a plain return means success, and
 * every failure leaves as an exception.
 */
#include "host/password_search.h"

#include "host/workbook.h"

namespace gridwright::host {

void FindPassword(const std::function<bool(std::string_view)>& fits, const PasswordSource& passwords) {
  if (fits("VelvetSweatshop")) return;
  const auto none = [] {
    throw WorkbookReadError(ReadErrorKind::PasswordRequired, "the workbook is protected by a password, and none was given");
  };
  // Calling an empty std::function would throw std::bad_function_call instead of a
  // WorkbookReadError.
  if (!passwords) none();
  bool wrong = false;
  while (true) {
    // Scoped to one pass, so a rejected password is destroyed before the next is asked for.
    const std::optional<Password> password = passwords(wrong);
    if (!password.has_value()) {
      if (wrong) throw WorkbookReadError(ReadErrorKind::WrongPassword, "the password is not the workbook's");
      // Always throws, so `password` holds a value below.
      none();
    }
    if (fits(password->utf8())) return;
    wrong = true;
  }
}

}  // namespace gridwright::host
