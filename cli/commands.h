// The subcommands of gridwright-cli. Each registers itself on the app and, when it runs,
// stores its exit code in `exitCode`.
#pragma once

#include <CLI/CLI.hpp>

namespace gridwright::cli {

void AddSheetsCommand(CLI::App& app, int& exitCode);
void AddDumpCommand(CLI::App& app, int& exitCode);
void AddConvertCommand(CLI::App& app, int& exitCode);

}  // namespace gridwright::cli
