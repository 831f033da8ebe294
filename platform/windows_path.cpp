/*
 * Translates between drive-letter paths and the paths of this system. IsWindowsStylePath decides
 * whether a path is translated at all; ResolveWindowsPath then rebuilds it below WinePrefix, and
 * PathExists tests the outcome. ToWineDrivePath goes the other way and does not consult the
 * prefix.
 */
#include "platform/windows_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace gridwright::platform {
namespace {

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir)
    return found->pw_dir;
  return "/";
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool IsWindowsStylePath(std::string_view path) {
  // The size test comes first because three characters are indexed; "C:" and "C:file" are both
  // refused.
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && IsSeparator(path[2]);
}

std::filesystem::path WinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') return prefix;
  return HomeDirectory() / ".wine";
}

std::filesystem::path ResolveWindowsPath(std::string_view path) {
  if (!IsWindowsStylePath(path)) return std::filesystem::path(std::string(path));
  // Lower case makes "D:\x" and "d:\x" resolve alike, to dosdevices/d:/x under the prefix.
  const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
  std::filesystem::path resolved = WinePrefix();
  if (drive == 'c')
    resolved /= "drive_c";
  else
    resolved /= std::filesystem::path("dosdevices") / std::string{drive, ':'};
  // The rest, part by part: empty parts of doubled separators are dropped.
  std::size_t start = 3;
  // For "C:\a\\b", start goes 3, 5, 6, 8: "a" is added, the empty part at 5 is skipped, "b" is
  // added, and 8 is past the size of 7.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > start) resolved /= std::string(path.substr(start, end - start));
    start = end + 1;
  }
  return resolved;
}

std::string ToWineDrivePath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If no absolute path can be formed, the path is used as given.
  if (error) absolute = path;
  std::string text = "Z:" + absolute.lexically_normal().string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

bool PathExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  // With the error argument a failed look-up gives false instead of throwing.
  return std::filesystem::exists(ResolveWindowsPath(path), error);
}

}  // namespace gridwright::platform
