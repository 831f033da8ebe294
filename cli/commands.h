// The subcommands of gridwright-cli. Each registers itself on the app and, when it runs,
// stores its exit code in `exitCode`.
#pragma once

#include <CLI/CLI.hpp>

namespace gridwright::cli {

void AddSheetsCommand(CLI::App& app, int& exitCode);
void AddDumpCommand(CLI::App& app, int& exitCode);
void AddConvertCommand(CLI::App& app, int& exitCode);

// --password-file FILE: the password of an encrypted workbook is the file's first line.
inline void AddPasswordFileOption(CLI::App& command, std::string& file) {
  command.add_option("--password-file", file,
                     "an encrypted workbook's password is this file's first line (default: asked on the terminal)");
}

}  // namespace gridwright::cli
