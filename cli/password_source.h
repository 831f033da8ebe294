// Where the command line finds the password of an encrypted workbook: the first line of
// --password-file, or else a prompt on the terminal without echo. Never an argument: a
// password on the command line would be seen by every user of the machine.
#pragma once

#include <memory>
#include <string>

#include "host/password.h"

namespace gridwright::cli {

class CommandLinePasswords {
 public:
  // `passwordFile` empty: ask on /dev/tty (when there is one) naming `workbook`.
  CommandLinePasswords(std::string passwordFile, std::string workbook);
  ~CommandLinePasswords();
  CommandLinePasswords(const CommandLinePasswords&) = delete;
  CommandLinePasswords& operator=(const CommandLinePasswords&) = delete;

  // The source for the opens of one command. A password typed at the prompt is kept only
  // until this object goes, so that the listing and the run of one conversion ask once.
  const host::PasswordSource& source() const { return source_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
  host::PasswordSource source_;
};

}  // namespace gridwright::cli
