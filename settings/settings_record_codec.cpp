#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/cp932.h"
#include "settings/settings_file.h"

namespace gridwright::settings {
namespace {

// Field offsets and widths of the 497-byte record.
constexpr std::size_t kAutocadVersion = 0;
constexpr std::size_t kAutocadPath = 8;
constexpr std::size_t kCustomPath = 208;
constexpr std::size_t kTextHeightFactor = 209;
constexpr std::size_t kLeftMargin = 213;
constexpr std::size_t kRightMargin = 217;
constexpr std::size_t kJustifyMargin = 221;
constexpr std::size_t kTopMargin = 225;
constexpr std::size_t kBottomMargin = 229;
constexpr std::size_t kColumnWidthFactor = 233;
constexpr std::size_t kLineSpacingChoice = 237;
constexpr std::size_t kVerticalToFullWidth = 287;
constexpr std::size_t kSupSubHeightFactor = 289;
constexpr std::size_t kUnderlineEnabled = 293;
constexpr std::size_t kTextLayerName = 295;
constexpr std::size_t kLineLayerName = 345;
constexpr std::size_t kHorizontalStyleName = 395;
constexpr std::size_t kVerticalStyleName = 445;
constexpr std::size_t kColorTextEnabled = 495;
constexpr std::size_t kPathWidth = 200;
constexpr std::size_t kNameWidth = 50;
static_assert(kColorTextEnabled + 2 == kSettingsRecordSize);

void PutUnsigned(SettingsBytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetUnsigned(const SettingsBytes& bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

void PutFloat(SettingsBytes& bytes, std::size_t offset, float value) {
  PutUnsigned(bytes, offset, std::bit_cast<std::uint32_t>(value), 4);
}
float GetFloat(const SettingsBytes& bytes, std::size_t offset) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(GetUnsigned(bytes, offset, 4)));
}
void PutInt16(SettingsBytes& bytes, std::size_t offset, std::int16_t value) {
  PutUnsigned(bytes, offset, static_cast<std::uint16_t>(value), 2);
}
std::int16_t GetInt16(const SettingsBytes& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(GetUnsigned(bytes, offset, 2)));
}

// Lead bytes of code page 932's double-byte characters.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The text in code page 932, cut at the width without splitting a double-byte character (such
// a character is dropped whole, so the field never ends in half a character), padded with spaces.
void PutText(SettingsBytes& bytes, std::size_t offset, std::size_t width, std::string_view utf8) {
  const std::string encoded = platform::ToCp932(utf8, platform::Unrepresentable::QuestionMark);
  std::size_t used = 0;
  while (used < encoded.size()) {
    const std::size_t length = IsLeadByte(static_cast<unsigned char>(encoded[used])) ? 2 : 1;
    if (used + length > width || used + length > encoded.size()) break;
    used += length;
  }
  std::memcpy(bytes.data() + offset, encoded.data(), used);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(offset + used),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + width), static_cast<std::uint8_t>(' '));
}

std::string GetText(const SettingsBytes& bytes, std::size_t offset, std::size_t width) {
  std::size_t end = width;
  while (end > 0 && bytes[offset + end - 1] == ' ') --end;
  return platform::FromCp932(std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), end));
}

}  // namespace

SettingsBytes EncodeSettingsRecord(const SettingsRecord& record) {
  SettingsBytes bytes{};
  const FineAdjustments& fine = record.fine;
  PutUnsigned(bytes, kAutocadVersion, std::bit_cast<std::uint64_t>(record.autocadVersion), 8);
  PutText(bytes, kAutocadPath, kPathWidth, record.autocadPath);
  bytes[kCustomPath] = record.customPath;
  PutFloat(bytes, kTextHeightFactor, fine.textHeightFactor);
  PutFloat(bytes, kLeftMargin, fine.leftMargin);
  PutFloat(bytes, kRightMargin, fine.rightMargin);
  PutFloat(bytes, kJustifyMargin, fine.justifyMargin);
  PutFloat(bytes, kTopMargin, fine.topMargin);
  PutFloat(bytes, kBottomMargin, fine.bottomMargin);
  PutFloat(bytes, kColumnWidthFactor, fine.columnWidthFactor);
  PutText(bytes, kLineSpacingChoice, kNameWidth, fine.lineSpacingChoice);
  PutInt16(bytes, kVerticalToFullWidth, fine.verticalToFullWidth);
  PutFloat(bytes, kSupSubHeightFactor, fine.supSubHeightFactor);
  PutInt16(bytes, kUnderlineEnabled, fine.underlineEnabled);
  PutText(bytes, kTextLayerName, kNameWidth, record.textLayerName);
  PutText(bytes, kLineLayerName, kNameWidth, record.lineLayerName);
  PutText(bytes, kHorizontalStyleName, kNameWidth, record.horizontalStyleName);
  PutText(bytes, kVerticalStyleName, kNameWidth, record.verticalStyleName);
  PutInt16(bytes, kColorTextEnabled, fine.colorTextEnabled);
  return bytes;
}

SettingsRecord DecodeSettingsRecord(const SettingsBytes& bytes) {
  SettingsRecord record;
  FineAdjustments& fine = record.fine;
  record.autocadVersion = std::bit_cast<double>(GetUnsigned(bytes, kAutocadVersion, 8));
  record.autocadPath = GetText(bytes, kAutocadPath, kPathWidth);
  record.customPath = bytes[kCustomPath];
  fine.textHeightFactor = GetFloat(bytes, kTextHeightFactor);
  fine.leftMargin = GetFloat(bytes, kLeftMargin);
  fine.rightMargin = GetFloat(bytes, kRightMargin);
  fine.justifyMargin = GetFloat(bytes, kJustifyMargin);
  fine.topMargin = GetFloat(bytes, kTopMargin);
  fine.bottomMargin = GetFloat(bytes, kBottomMargin);
  fine.columnWidthFactor = GetFloat(bytes, kColumnWidthFactor);
  fine.lineSpacingChoice = GetText(bytes, kLineSpacingChoice, kNameWidth);
  fine.verticalToFullWidth = GetInt16(bytes, kVerticalToFullWidth);
  fine.supSubHeightFactor = GetFloat(bytes, kSupSubHeightFactor);
  fine.underlineEnabled = GetInt16(bytes, kUnderlineEnabled);
  record.textLayerName = GetText(bytes, kTextLayerName, kNameWidth);
  record.lineLayerName = GetText(bytes, kLineLayerName, kNameWidth);
  record.horizontalStyleName = GetText(bytes, kHorizontalStyleName, kNameWidth);
  record.verticalStyleName = GetText(bytes, kVerticalStyleName, kNameWidth);
  fine.colorTextEnabled = GetInt16(bytes, kColorTextEnabled);
  return record;
}

}  // namespace gridwright::settings
