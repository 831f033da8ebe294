// Windows-style paths ("C:\Program Files\...") on a system where Windows programs run under Wine.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gridwright::platform {

// A drive letter, a colon and a separator: "C:\..." or "C:/...".
bool IsWindowsStylePath(std::string_view path);

// $WINEPREFIX, else ~/.wine.
std::filesystem::path WinePrefix();

// Where a Windows-style path lies on this system: drive C under the prefix's drive_c, any
// other drive through the prefix's dosdevices links. Any other path is returned unchanged.
std::filesystem::path ResolveWindowsPath(std::string_view path);

// Wine's name for a path of this system: "Z:" and the absolute path with backslashes
// ("/home/u/x.scr" gives "Z:\home\u\x.scr").
std::string ToWineDrivePath(const std::filesystem::path& path);

// A file or a folder exists at the path (a Windows-style path looked for under the prefix).
bool PathExists(std::string_view path);

}  // namespace gridwright::platform
