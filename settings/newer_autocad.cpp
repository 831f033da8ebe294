/*
 * Builds candidate install paths for a range of years and, in the other direction, reads the year
 * and edition back out of a path. FindNewerAutocads asks the caller's pathExists about each
 * candidate, while the other public functions work on the text alone through FindRelease. NameOf
 * serves both directions, so found and parsed releases are spelled alike.
 */
#include "settings/newer_autocad.h"

#include <cctype>

namespace gridwright::settings {
namespace {

struct ReleaseInPath {
  int year = 0;
  bool lt = false;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// The last folder of the path named "AutoCAD 2016" or "AutoCAD LT 2016" (any case).
ReleaseInPath FindRelease(std::string_view path) {
  ReleaseInPath found;
  for (std::size_t at = 0; at < path.size(); ++at) {
    // A match may start only at the beginning of the path or just after a separator, so "MyAutoCAD
    // 2016" is passed over.
    if (at > 0 && path[at - 1] != '\\' && path[at - 1] != '/') continue;
    std::string_view folder = path.substr(at);
    if (!StartsWithNoCase(folder, "autocad ")) continue;
    // From "AutoCAD LT 2016\acadlt.exe", removing 8 characters leaves "LT 2016\..." and removing 3
    // more leaves the year in front.
    folder.remove_prefix(8);
    const bool lt = StartsWithNoCase(folder, "lt ");
    if (lt) folder.remove_prefix(3);
    if (folder.size() < 4) continue;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
      // Once year is -1 it stays negative, so one non-digit among the four rejects the folder.
      if (!std::isdigit(static_cast<unsigned char>(folder[i]))) year = -1;
      if (year >= 0) year = year * 10 + (folder[i] - '0');
    }
    // No early exit: a later matching folder overwrites an earlier one, which makes the last one
    // count.
    if (year > 0) found = {year, lt};
  }
  return found;
}

std::string NameOf(int year, bool lt) { return std::string(lt ? "AutoCAD LT " : "AutoCAD ") + std::to_string(year); }

}  // namespace

std::vector<NewerAutocad> FindNewerAutocads(const PathExistsFunction& pathExists) {
  std::vector<NewerAutocad> found;
  for (int year = kLastNewerAutocadYear; year >= kFirstNewerAutocadYear; --year) {
    for (const bool lt : {false, true}) {
      const std::string folder = NameOf(year, lt);
      const std::string program = lt ? "acadlt.exe" : "acad.exe";
      for (const char* parent : {"C:\\Program Files\\Autodesk\\", "C:\\Program Files\\"}) {
        std::string path = parent + folder + "\\" + program;
        if (pathExists(path)) {
          found.push_back({folder, std::move(path)});
          // At most one entry per year and edition; the Autodesk folder wins when both exist.
          break;
        }
      }
    }
  }
  return found;
}

int AutocadReleaseYear(std::string_view executablePath) { return FindRelease(executablePath).year; }

bool RemembersTextJustification(std::string_view executablePath) {
  // A path that names no release has year 0 and therefore gives false.
  return AutocadReleaseYear(executablePath) >= kFirstYearRememberingTextJustification;
}

std::string AutocadReleaseName(std::string_view executablePath) {
  const ReleaseInPath release = FindRelease(executablePath);
  return release.year > 0 ? NameOf(release.year, release.lt) : std::string();
}

}  // namespace gridwright::settings
