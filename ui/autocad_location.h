// Which AutoCAD a run starts: the ten known installations, the choice kept for the life of the
// program, and the start-up resolution.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gridwright::ui {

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

// Code 0, no version: an option placed out of sight, so that no visible option is selected.
inline constexpr int kNoAutocadOption = 6;
inline constexpr const char* kNoAutocadCaption = "AutoCADなし";

inline constexpr const char* kAutocadNotFoundMessage =
    "AutoCADのﾊﾞｰｼﾞｮﾝを特定できません。\r\n環境設定画面で設定して下さい。";

// The row of a code, or nullptr for 0 and codes not in the table.
const AutocadInstall* FindAutocadByCode(double code);
// The row of a dialog option, or nullptr (option 6 and unknown options).
const AutocadInstall* FindAutocadByOption(int option);

// Kept for the life of the program.
struct AutocadLocation {
  std::uint8_t autocadVersionCode = 0;  // in effect since start-up; 0 = none
  double autocadVersionChoice = 0;      // the option last selected in the dialog; 0 before any
  std::string userAutocadPath;          // typed in the dialog
  std::uint8_t useDefaultInstall = 1;   // 1: the version's standard path; 0: userAutocadPath
};

struct ResolvedAutocad {
  std::string exePath;  // empty when nothing was found and no typed path is in use
  std::string label4;   // empty: Label4 keeps its caption
};

using PathExistsFunction = std::function<bool(std::string_view)>;
using MessageFunction = std::function<void(std::string_view text)>;

// Start-up: takes the stored version (0 without a record), probes the standard paths when it is
// 0 (showing the message when none exists), and selects the version. `currentExePath` is what
// loading the settings set (the typed path when that is in use).
ResolvedAutocad ResolveAutocad(AutocadLocation& location, double storedVersion, std::string currentExePath,
                               const PathExistsFunction& pathExists, const MessageFunction& showMessage);

// The dialog option that shows the state: the choice when made, else the code in effect;
// kNoAutocadOption for 0, -1 for a code not in the table.
int SelectedAutocadOption(const AutocadLocation& location);

}  // namespace gridwright::ui
