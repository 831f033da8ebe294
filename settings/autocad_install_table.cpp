#include "settings/autocad_install_table.h"

#include <cmath>

namespace gridwright::settings {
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

std::uint8_t AutocadVersionInEffect(double storedVersion, const PathExistsFunction& pathExists) {
  // A stored version is taken as it is, even when its executable has gone since.
  if (storedVersion != 0) return ToVersionCode(storedVersion);
  for (const AutocadInstall& row : AutocadInstallTable) {
    if (pathExists(row.standardPath)) return row.code;
  }
  return 0;
}

std::string AutocadExecutableFor(const SettingsRecord* record, const PathExistsFunction& pathExists) {
  if (record != nullptr && record->customPath != 0) return record->autocadPath;
  const AutocadInstall* row = FindAutocadByCode(AutocadVersionInEffect(record != nullptr ? record->autocadVersion : 0, pathExists));
  return row != nullptr ? row->standardPath : std::string();
}

}  // namespace gridwright::settings
