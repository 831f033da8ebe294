// AutoCAD releases after the ten of the installation table: found under the Wine prefix at their
// standard paths and used as a typed path, and the script form each release needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/autocad_install_table.h"

namespace gridwright::settings {

struct NewerAutocad {
  std::string name;          // "AutoCAD 2024", "AutoCAD LT 2024"
  std::string standardPath;  // Windows-style
};

// The first and the last release looked for.
inline constexpr int kFirstNewerAutocadYear = 2008;
inline constexpr int kLastNewerAutocadYear = 2027;

// AutoCAD and AutoCAD LT 2008–2027 whose executable exists at a standard path, newest first
// (2008 and 2009 installed into "C:\Program Files\AutoCAD 2008", later ones under "Autodesk\";
// both places are looked at for every release).
std::vector<NewerAutocad> FindNewerAutocads(const PathExistsFunction& pathExists);

// The release year an executable's path names ("...\AutoCAD LT 2016\acadlt.exe" gives 2016),
// 0 when it names none.
int AutocadReleaseYear(std::string_view executablePath);

// AutoCAD 2015 and later remember the last TEXT justification: their scripts must name every one.
inline constexpr int kFirstYearRememberingTextJustification = 2015;
bool RemembersTextJustification(std::string_view executablePath);

// The name of the release a path names ("AutoCAD LT 2016"), empty when it names none.
std::string AutocadReleaseName(std::string_view executablePath);

}  // namespace gridwright::settings
