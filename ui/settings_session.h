// Start-up's reading and END's writing of settings.dat: which values of the program the record
// carries, and in which direction.
#pragma once

#include <filesystem>
#include <string>

#include "engine/window_state.h"
#include "settings/fine_adjustments.h"
#include "ui/autocad_location.h"

namespace gridwright::ui {

// What start-up reads and END writes, besides the window's four boxes.
struct SessionValues {
  engine::WindowState& window;
  settings::FineAdjustments& fine;
  AutocadLocation& autocad;
  std::string& autocadExePath;
};

// Applies the record of the file, or leaves every value as it is when there is none (missing,
// short or unreadable file: silently). Returns the stored AutoCAD version, 0 without a record.
// Stored fields that are not valid keep their defaults; `rejectedMessage`, when given, then
// receives the message that names them (else it is left empty).
double LoadSettings(const std::filesystem::path& file, SessionValues values, std::string* rejectedMessage = nullptr);

// Writes the record of the current values. False when the file could not be written; the old
// file then stays as it was.
bool SaveSettings(const std::filesystem::path& file, const engine::WindowState& window,
                  const settings::FineAdjustments& fine, const AutocadLocation& autocad);

}  // namespace gridwright::ui
