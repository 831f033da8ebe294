// The program's own directory, where settings.dat and scriptC.scr live (what the Windows
// directory is to the program on Windows).
#pragma once

#include <filesystem>
#include <string>

namespace gridwright::platform {

// $XDG_CONFIG_HOME/gridwright, or ~/.config/gridwright when the variable is unset, empty or
// not absolute. Created when missing. Empty when no home folder can be found.
std::filesystem::path ProgramDirectory();

// The same, saying what failed: empty, with `problem` naming the folder and the reason ("/home/u/.config/gridwright:
// Permission denied"), when there is no home folder or the folder cannot be created.
std::filesystem::path CreateProgramDirectory(std::string& problem);

// The same folder without creating it.
std::filesystem::path ProgramDirectoryPath();

// The folder joined with "scriptC.scr" and with "settings.dat".
std::filesystem::path ScriptPathIn(const std::filesystem::path& programDirectory);
std::filesystem::path SettingsPathIn(const std::filesystem::path& programDirectory);

}  // namespace gridwright::platform
