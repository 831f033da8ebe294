// Placeholder until the subcommand is written.
#include "cli/commands.h"

namespace gridwright::cli {

void AddDumpCommand(CLI::App& app, int& exitCode) { (void)app; (void)exitCode; }

}  // namespace gridwright::cli
