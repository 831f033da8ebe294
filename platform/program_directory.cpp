/*
 * Works out a per-user folder from the environment and, on request, creates it.
 * ProgramDirectoryPath chooses the location, and both creating functions start from it. They
 * differ on failure: ProgramDirectory still returns the folder, while CreateProgramDirectory
 * returns an empty path and fills in the problem.
 */
#include "platform/program_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace gridwright::platform {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path ProgramDirectoryPath() {
  // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base-directory rules require.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return std::filesystem::path(config) / "gridwright";
  }
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) return {};
  return home / ".config" / "gridwright";
}

std::filesystem::path ProgramDirectory() {
  std::filesystem::path folder = ProgramDirectoryPath();
  if (!folder.empty()) {
    // A failed creation is dropped, so a non-empty result does not prove that the folder exists.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  return folder;
}

// On success problem is left untouched, so test the returned path and not the text.
std::filesystem::path CreateProgramDirectory(std::string& problem) {
  std::filesystem::path folder = ProgramDirectoryPath();
  if (folder.empty()) {
    problem = "no home folder ($HOME) and no absolute $XDG_CONFIG_HOME";
    return {};
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Success needs an actual directory at the path; an error set by is_directory itself is replaced
  // by not_a_directory here.
  if (!error && !std::filesystem::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (error) {
    problem = folder.string() + ": " + error.message();
    return {};
  }
  return folder;
}

std::filesystem::path ScriptPathIn(const std::filesystem::path& programDirectory) {
  return programDirectory / "scriptC.scr";
}

std::filesystem::path SettingsPathIn(const std::filesystem::path& programDirectory) {
  return programDirectory / "settings.dat";
}

}  // namespace gridwright::platform
