#include "ui/autocad_location.h"

#include <cmath>

namespace gridwright::ui {
namespace {

// The stored version is a floating-point number; as an 8-bit code it keeps its low byte, the
// way the record's value has always been narrowed. Out-of-range and non-finite values give 0.
std::uint8_t ToVersionCode(double stored) {
  if (!std::isfinite(stored)) return 0;
  const double rounded = std::nearbyint(stored);
  if (rounded < 0 || rounded > 255) return 0;
  return static_cast<std::uint8_t>(rounded);
}

}  // namespace

const AutocadInstall* FindAutocadByCode(double code) {
  for (const AutocadInstall& row : AutocadInstallTable) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

const AutocadInstall* FindAutocadByOption(int option) {
  for (const AutocadInstall& row : AutocadInstallTable) {
    if (row.option == option) return &row;
  }
  return nullptr;
}

ResolvedAutocad ResolveAutocad(AutocadLocation& location, double storedVersion, std::string currentExePath,
                               const PathExistsFunction& pathExists, const MessageFunction& showMessage) {
  ResolvedAutocad result;
  result.exePath = std::move(currentExePath);
  location.autocadVersionCode = ToVersionCode(storedVersion);
  if (storedVersion == 0) {
    location.autocadVersionCode = 0;
    for (const AutocadInstall& row : AutocadInstallTable) {
      if (pathExists(row.standardPath)) {
        location.autocadVersionCode = row.code;
        break;
      }
    }
    if (location.autocadVersionCode == 0) showMessage(kAutocadNotFoundMessage);
  }
  if (const AutocadInstall* row = FindAutocadByCode(location.autocadVersionCode)) {
    result.exePath = row->standardPath;
    result.label4 = row->versionName;
    location.autocadVersionChoice = row->code;
  }
  if (location.useDefaultInstall == 0) result.exePath = location.userAutocadPath;
  return result;
}

int SelectedAutocadOption(const AutocadLocation& location) {
  const double code = location.autocadVersionChoice != 0 ? location.autocadVersionChoice : location.autocadVersionCode;
  if (code == 0) return kNoAutocadOption;
  const AutocadInstall* row = FindAutocadByCode(code);
  return row != nullptr ? row->option : -1;
}

}  // namespace gridwright::ui
