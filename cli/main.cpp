// gridwright-cli: the conversion and the reader's views for scripts and batches.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/exit_codes.h"

int main(int argc, char** argv) {
  CLI::App app{"Gridwright: an Excel worksheet (.xls, .xlsx, .xlsm) as an AutoCAD script"};
  app.require_subcommand(1);
  // The dump and convert callbacks write to this variable during app.parse, so it is declared
  // before the commands are added.
  int exitCode = gridwright::cli::kExitDone;
  gridwright::cli::AddSheetsCommand(app, exitCode);
  gridwright::cli::AddDumpCommand(app, exitCode);
  gridwright::cli::AddConvertCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Prints the message, while CLI11's own code is dropped so that bad arguments always give 2.
    app.exit(e);
    return gridwright::cli::kExitUsage;
  }
  return exitCode;
}
