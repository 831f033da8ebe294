// gridwright-cli sheets BOOK.xls: the worksheet names, one per line (UTF-8, control characters
// escaped).
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/password_source.h"
#include "cli/read_error_reason.h"
#include "cli/sheet_name_text.h"
#include "host/workbook.h"

namespace gridwright::cli {

// Registers the subcommand that prints a workbook's sheet names and sets the exit code. Its
// callback runs after this function has returned, so the option texts live in shared pointers it
// holds, while exitCode is held by reference and must still exist then. Output is flushed before
// the stream is tested, so that a write failing only at the flush still gives kExitOutputFailed.
void AddSheetsCommand(CLI::App& app, int& exitCode) {
  CLI::App* command = app.add_subcommand("sheets", "List the worksheets of a workbook, one name per line");
  auto path = std::make_shared<std::string>();
  auto passwordFile = std::make_shared<std::string>();
  command->add_option("BOOK", *path, "the workbook (.xls)")->required();
  AddPasswordFileOption(*command, *passwordFile);
  command->callback([path, passwordFile, &exitCode] {
    try {
      const CommandLinePasswords passwords(*passwordFile, *path);
      for (const std::string& name : host::ListSheets(*path, passwords.source()))
        std::cout << EscapeSheetName(name) << '\n';
      std::cout.flush();
      exitCode = std::cout ? kExitDone : kExitOutputFailed;
    } catch (const host::WorkbookReadError& error) {
      std::cerr << "gridwright-cli: " << *path << ": " << ReadErrorReason(error) << '\n';
      exitCode = kExitUnreadableWorkbook;
    }
  });
}

}  // namespace gridwright::cli
