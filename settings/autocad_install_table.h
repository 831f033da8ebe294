// The ten AutoCAD installations the program knows, and which of them a start runs: shared by
// the window's start-up and the command line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "settings/settings_file.h"

namespace gridwright::settings {

struct AutocadInstall {
  std::uint8_t code;         // the value stored in settings.dat
  const char* standardPath;  // Windows-style; looked for under the Wine prefix
  const char* versionName;   // Label4
  int option;                // the AutoCAD dialog's Option1 element
  const char* optionCaption;
};

// In probing order.
inline constexpr std::array<AutocadInstall, 10> AutocadInstallTable = {{
    {41, "C:\\Program Files\\AutoCAD 2007\\acad.exe", "AutoCAD 2007", 9, "AutoCAD 2007"},
    {21, "C:\\Program Files\\AutoCAD LT 2007\\acadlt.exe", "AutoCAD LT 2007", 7, "AutoCAD LT2007"},
    {18, "C:\\Program Files\\Autodesk\\Acadm 2006\\acad.exe", "AutoCAD Mechanical 2006", 10, "AutoCAD Mechanical 2006"},
    {17, "C:\\Program Files\\AutoCAD 2006\\acad.exe", "AutoCAD 2006", 0, "AutoCAD 2006"},
    {7, "C:\\Program Files\\AutoCAD LT 2006\\aclt.exe", "AutoCAD LT 2006", 1, "AutoCAD LT2006"},
    {16, "C:\\Program Files\\AutoCAD 2005\\acad.exe", "AutoCAD 2005", 8, "AutoCAD 2005"},
    {6, "C:\\Program Files\\AutoCAD LT 2005\\aclt.exe", "AutoCAD LT 2005", 2, "AutoCAD LT2005"},
    {5, "C:\\Program Files\\AutoCAD LT 2004\\aclt.exe", "AutoCAD LT 2004", 3, "AutoCAD LT2004"},
    {4, "C:\\Program Files\\AutoCAD LT 2002\\aclt.exe", "AutoCAD LT2002", 4, "AutoCAD LT2002"},
    {3, "C:\\Program Files\\AutoCAD LT 2000i\\aclt.exe", "AutoCAD LT 2000i", 5, "AutoCAD LT2000i"},
}};

// The row of a code, or nullptr for 0 and codes not in the table.
const AutocadInstall* FindAutocadByCode(double code);
// The row of a dialog option, or nullptr (option 6 and unknown options).
const AutocadInstall* FindAutocadByOption(int option);

using PathExistsFunction = std::function<bool(std::string_view)>;

// The code in effect after a start with this stored version (0 without a record): the stored
// one as an 8-bit code, or, when 0 is stored, the first installation whose standard path
// exists. 0 when none is found (or the stored value narrows to 0); the caller tells the user.
std::uint8_t AutocadVersionInEffect(double storedVersion, const PathExistsFunction& pathExists);

// The executable a start with this record runs (nullptr: no settings file): the typed path
// when the record says so, else the standard path of the version in effect. Empty when no
// known version is in effect.
std::string AutocadExecutableFor(const SettingsRecord* record, const PathExistsFunction& pathExists);

}  // namespace gridwright::settings
