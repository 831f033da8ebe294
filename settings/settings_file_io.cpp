#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/atomic_output_file.h"
#include "platform/input_file.h"
#include "settings/settings_file.h"

namespace gridwright::settings {

std::optional<SettingsRecord> ReadSettingsFile(const std::filesystem::path& path, std::vector<RejectedSettingsField>* rejected) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = platform::ReadRegularFile(path, kSettingsRecordSize);
  } catch (const platform::InputFileError&) {
    return std::nullopt;
  }
  if (bytes.size() < kSettingsRecordSize) return std::nullopt;
  SettingsBytes record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  // Always checked: a stored value is taken only where the dialog could have given it.
  std::vector<RejectedSettingsField> ignored;
  return DecodeSettingsRecord(record, rejected != nullptr ? rejected : &ignored);
}

bool WriteSettingsFile(const std::filesystem::path& path, const SettingsRecord& record) {
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  // Whatever happens on the way, settings.dat is either the old record or the new one; a link
  // planted at its name is replaced, never written through.
  platform::OutputFileOptions options;
  options.followSymlink = false;
  try {
    platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options);
  } catch (const platform::OutputFileError&) {
    return false;
  }
  return true;
}

}  // namespace gridwright::settings
