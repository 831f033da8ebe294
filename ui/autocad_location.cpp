/*
 * Settles which executable a run starts and which dialog option shows it, both from the same
 * location state.
 */
#include "ui/autocad_location.h"

#include <utility>

namespace gridwright::ui {

ResolvedAutocad ResolveAutocad(AutocadLocation& location, double storedVersion, std::string currentExePath,
                               const PathExistsFunction& pathExists, const MessageFunction& showMessage) {
  ResolvedAutocad result;
  result.exePath = std::move(currentExePath);
  location.autocadVersionCode = settings::AutocadVersionInEffect(storedVersion, pathExists);
  if (storedVersion == 0 && location.autocadVersionCode == 0) showMessage(kAutocadNotFoundMessage);
  if (const AutocadInstall* row = FindAutocadByCode(location.autocadVersionCode)) {
    result.exePath = row->standardPath;
    result.label4 = row->versionName;
    location.autocadVersionChoice = row->code;
  }
  // Comes last so that a typed path wins over the table's; label and version stay those of the row
  // found.
  if (location.useDefaultInstall == 0) result.exePath = location.userAutocadPath;
  return result;
}

int SelectedAutocadOption(const AutocadLocation& location) {
  // A choice of 0 means none was made yet, so the code in effect since start-up decides.
  const double code = location.autocadVersionChoice != 0 ? location.autocadVersionChoice : location.autocadVersionCode;
  if (code == 0) return kNoAutocadOption;
  const AutocadInstall* row = FindAutocadByCode(code);
  return row != nullptr ? row->option : -1;
}

}  // namespace gridwright::ui
