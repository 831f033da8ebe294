// settings.dat: one fixed-layout 497-byte record, little-endian, texts in code page 932
// padded with spaces.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// A stored field that was not taken: the record holds its default instead.
struct RejectedSettingsField {
  const char* name;   // the field's name in the program (textHeightFactor)
  const char* label;  // what the window calls it (文字 高さ)
};

// The largest factor or margin taken from a file (the dialog's keys allow no sign, so nothing
// below 0): far beyond any sensible drawing, and small enough that every coordinate of the
// largest sheet stays a finite number.
inline constexpr float kLargestFineAdjustment = 1e6f;

SettingsBytes EncodeSettingsRecord(const SettingsRecord& record);
// The record as stored. With `rejected`, every field is checked as well, and one that fails
// keeps its default and is listed: a factor must be finite, above 0 and at most
// kLargestFineAdjustment, a margin the same or 0; a switch 0 or 1; the AutoCAD version a
// finite code 0 to 255; a text valid code page 932 without control characters (a name with
// CR, LF or NUL would end a script command early).
SettingsRecord DecodeSettingsRecord(const SettingsBytes& bytes, std::vector<RejectedSettingsField>* rejected = nullptr);

// The record of the file, checked (see DecodeSettingsRecord; the rejected fields are listed in
// `rejected` when given), or nothing when the file is missing, unreadable, not a regular file
// or shorter than a record (the caller then keeps its defaults, silently).
std::optional<SettingsRecord> ReadSettingsFile(const std::filesystem::path& path,
                                               std::vector<RejectedSettingsField>* rejected = nullptr);

// The one message that tells the user which stored fields were replaced by their defaults
// ("設定ファイルの次の項目が正しくないため、既定値を使います: 文字 高さ (textHeightFactor)、…").
std::string RejectedFieldsMessage(const std::vector<RejectedSettingsField>& rejected);

// Writes beside the file and then replaces it, so that a crash or a full disk never leaves a
// damaged file. False when it could not be written (the old file stays as it was).
bool WriteSettingsFile(const std::filesystem::path& path, const SettingsRecord& record);

}  // namespace gridwright::settings
