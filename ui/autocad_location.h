// Which AutoCAD a run starts: the choice kept for the life of the program, the start-up
// resolution and the dialog's options.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "settings/autocad_install_table.h"

namespace gridwright::ui {

// The table and the code-to-path resolution are shared with the command line.
using settings::AutocadInstall;
using settings::AutocadInstallTable;
using settings::FindAutocadByCode;
using settings::FindAutocadByOption;

// Code 0, no version: an option placed out of sight, so that no visible option is selected.
inline constexpr int kNoAutocadOption = 6;
inline constexpr const char* kNoAutocadCaption = "AutoCADなし";

inline constexpr const char* kAutocadNotFoundMessage =
    QT_TRANSLATE_NOOP("Gridwright", "AutoCADのﾊﾞｰｼﾞｮﾝを特定できません。\r\n環境設定画面で設定して下さい。");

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

using PathExistsFunction = settings::PathExistsFunction;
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
