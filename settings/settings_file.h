// settings.dat: one fixed-layout 497-byte record, little-endian, texts in code page 932
// padded with spaces.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/fine_adjustments.h"

namespace gridwright::settings {

inline constexpr std::size_t kSettingsRecordSize = 497;

// The record's fields; texts in UTF-8, as read (trailing spaces removed) or to be written.
struct SettingsRecord {
  double autocadVersion = 0;
  std::string autocadPath;
  std::uint8_t customPath = 0;
  FineAdjustments fine;  // every numeric and flag field, and lineSpacingChoice
  std::string textLayerName = "MOJI";
  std::string lineLayerName = "KEISEN";
  std::string horizontalStyleName = "Standard";
  std::string verticalStyleName = "@Standard";
};

using SettingsBytes = std::array<std::uint8_t, kSettingsRecordSize>;

SettingsBytes EncodeSettingsRecord(const SettingsRecord& record);
SettingsRecord DecodeSettingsRecord(const SettingsBytes& bytes);

// The record of the file, or nothing when the file is missing, unreadable or shorter than a
// record (the caller then keeps its defaults, silently).
std::optional<SettingsRecord> ReadSettingsFile(const std::filesystem::path& path);

// Writes beside the file and then replaces it, so that a crash or a full disk never leaves a
// damaged file. False when it could not be written (the old file stays as it was).
bool WriteSettingsFile(const std::filesystem::path& path, const SettingsRecord& record);

}  // namespace gridwright::settings
