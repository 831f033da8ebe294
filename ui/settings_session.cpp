/*
 * Moves values between the program and the settings record. LoadSettings and SaveSettings pair the
 * same fields in opposite directions, so a field added to one needs its counterpart in the other.
 */
#include "ui/settings_session.h"

#include "settings/settings_file.h"

namespace gridwright::ui {

// `values` is copied, but its members are references, so the assignments reach the caller's
// objects. Without a record the user's path is emptied and the default installation chosen; the
// rest stays.
double LoadSettings(const std::filesystem::path& file, SessionValues values, std::string* rejectedMessage) {
  std::vector<settings::RejectedSettingsField> rejected;
  const std::optional<settings::SettingsRecord> record = settings::ReadSettingsFile(file, &rejected);
  if (rejectedMessage != nullptr && !rejected.empty()) *rejectedMessage = settings::RejectedFieldsMessage(rejected);
  if (!record) {
    values.autocad.userAutocadPath.clear();
    values.autocad.useDefaultInstall = 1;
    return 0;
  }
  values.autocad.userAutocadPath = record->autocadPath;
  if (record->customPath == 0) {
    values.autocad.useDefaultInstall = 1;
  } else {
    values.autocad.useDefaultInstall = 0;
    // The executable's path is replaced just for a custom path; otherwise the caller's value
    // stays.
    values.autocadExePath = values.autocad.userAutocadPath;
  }
  values.fine = record->fine;
  values.window.GASO_T = record->textLayerName;
  values.window.GASO_K = record->lineLayerName;
  values.window.T_YOKO = record->horizontalStyleName;
  values.window.T_TATE = record->verticalStyleName;
  return record->autocadVersion;
}

bool SaveSettings(const std::filesystem::path& file, const engine::WindowState& window,
                  const settings::FineAdjustments& fine, const AutocadLocation& autocad) {
  settings::SettingsRecord record;
  // A choice of 0 counts as none made, and the version code is stored in its place.
  record.autocadVersion = autocad.autocadVersionChoice != 0 ? autocad.autocadVersionChoice : autocad.autocadVersionCode;
  record.autocadPath = autocad.userAutocadPath;
  record.customPath = autocad.useDefaultInstall == 1 ? 0 : 1;
  record.fine = fine;
  record.textLayerName = window.GASO_T;
  record.lineLayerName = window.GASO_K;
  record.horizontalStyleName = window.T_YOKO;
  record.verticalStyleName = window.T_TATE;
  return settings::WriteSettingsFile(file, record);
}

}  // namespace gridwright::ui
