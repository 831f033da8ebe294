/*
 * Turns a SettingsRecord into a packed record of fixed size and back. Both directions use one
 * table of offsets, so a field moved there moves for writing and reading alike. Encoding writes
 * the values as they are, without range checks; the checks come on decoding, where FieldReader
 * starts from the defaults and takes each stored value either unconditionally or only if it passes
 * its test. Refused fields are listed with a name and a label, and RejectedFieldsMessage makes one
 * sentence for the user from that list.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/cp932.h"
#include "settings/settings_file.h"

namespace gridwright::settings {
namespace {

// Field offsets and widths of the 497-byte record.
constexpr std::size_t kAutocadVersion = 0;
// Each offset is the one before plus that field's width, with no padding: the path takes 8 to 207,
// the one-byte switch 208, and the first float starts at 209. Changing one width shifts everything
// after it, and files already written would be misread.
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

// Writes the lowest byte first whatever the machine's own byte order: 0x0102 at width 2 becomes 02
// 01. The width may be at most 8, because a shift by 64 bits is undefined.
void PutUnsigned(SettingsBytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetUnsigned(const SettingsBytes& bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  // The cast must come before the shift: a byte is otherwise promoted to int, which is too narrow
  // for the shifts of up to 56 bits that the version field needs.
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

// The bit pattern is stored unchanged, so infinities, NaN and the sign of zero survive the round
// trip and reach the checks on decoding.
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
    // With width 50 and 49 bytes used, a double-byte character would need 51, so it is left out
    // and the last byte becomes a space. The second test stops at a lead byte that has no partner
    // at the end of the text.
    if (used + length > width || used + length > encoded.size()) break;
    used += length;
  }
  std::memcpy(bytes.data() + offset, encoded.data(), used);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(offset + used),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + width), static_cast<std::uint8_t>(' '));
}

// The result points into the record and lives only as long as it does. Padding can't be told from
// spaces that ended the original text, so those are lost too, and a field of spaces alone gives an
// empty view.
std::string_view StoredText(const SettingsBytes& bytes, std::size_t offset, std::size_t width) {
  std::size_t end = width;
  while (end > 0 && bytes[offset + end - 1] == ' ') --end;
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), end);
}

bool HasControlCharacter(std::string_view cp932) {
  // A double-byte character's second byte is never below 0x40 nor 0x7F, so bytes tell.
  return std::any_of(cp932.begin(), cp932.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and count as
    // below 0x20, so Japanese text would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool IsFactor(float value) { return std::isfinite(value) && value > 0 && value <= kLargestFineAdjustment; }
// Unlike a factor, a margin may be zero, but -0.0 compares equal to 0 and has to be refused by its
// sign bit.
bool IsMargin(float value) { return IsFactor(value) || (value == 0 && !std::signbit(value)); }
bool IsSwitch(std::int64_t value) { return value == 0 || value == 1; }
bool IsVersion(double value) { return std::isfinite(value) && value >= 0 && value <= 255; }

// Takes each stored value into the record, or, when checking, only the valid ones: the record
// starts with the defaults, so a refused field keeps its default.
class FieldReader {
 public:
  FieldReader(const SettingsBytes& bytes, std::vector<RejectedSettingsField>* rejected) : bytes_(bytes), rejected_(rejected) {}

  // T is deduced from both the field and the value, so reading a float field with the integer
  // getter fails to compile. Without a list the test isn't even called.
  template <typename T, typename Valid>
  void Take(T& field, T value, Valid valid, const char* name, const char* label) {
    if (rejected_ == nullptr || valid(value)) {
      field = value;
    } else {
      rejected_->push_back({name, label});
    }
  }

  void TakeText(std::string& field, std::size_t offset, std::size_t width, const char* name, const char* label) {
    const std::string_view stored = StoredText(bytes_, offset, width);
    if (rejected_ == nullptr) {
      field = platform::FromCp932(stored);
      return;
    }
    std::optional<std::string> decoded = platform::FromCp932Strict(stored);
    // The control check reads the stored bytes and relies on well-formed double-byte characters,
    // so it counts only after strict decoding has succeeded. One bad character refuses the whole
    // text; nothing is trimmed.
    if (decoded && !HasControlCharacter(stored)) {
      field = std::move(*decoded);
    } else {
      rejected_->push_back({name, label});
    }
  }

 private:
  const SettingsBytes& bytes_;
  std::vector<RejectedSettingsField>* rejected_;
};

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

// Refused fields are appended in the order of the reads below, which is the order of the record,
// and the list isn't cleared first.
SettingsRecord DecodeSettingsRecord(const SettingsBytes& bytes, std::vector<RejectedSettingsField>* rejected) {
  SettingsRecord record;
  FineAdjustments& fine = record.fine;
  FieldReader in(bytes, rejected);
  const auto factor = [](float v) { return IsFactor(v); };
  const auto margin = [](float v) { return IsMargin(v); };
  // Generic because customPath is a single byte while the other switches are 16-bit integers.
  const auto flag = [](auto v) { return IsSwitch(v); };
  in.Take(record.autocadVersion, std::bit_cast<double>(GetUnsigned(bytes, kAutocadVersion, 8)),
          [](double v) { return IsVersion(v); }, "autocadVersion", "AutoCADのバージョン");
  in.TakeText(record.autocadPath, kAutocadPath, kPathWidth, "autocadPath", "AutoCAD起動ファイルの場所");
  in.Take(record.customPath, bytes[kCustomPath], flag, "customPath", "AutoCADデフォルトインストール");
  in.Take(fine.textHeightFactor, GetFloat(bytes, kTextHeightFactor), factor, "textHeightFactor", "文字 高さ");
  in.Take(fine.leftMargin, GetFloat(bytes, kLeftMargin), margin, "leftMargin", "左詰め余白");
  in.Take(fine.rightMargin, GetFloat(bytes, kRightMargin), margin, "rightMargin", "右詰め余白");
  in.Take(fine.justifyMargin, GetFloat(bytes, kJustifyMargin), margin, "justifyMargin", "両端揃え左右余白");
  in.Take(fine.topMargin, GetFloat(bytes, kTopMargin), margin, "topMargin", "上詰め余白");
  in.Take(fine.bottomMargin, GetFloat(bytes, kBottomMargin), margin, "bottomMargin", "下詰め余白");
  in.Take(fine.columnWidthFactor, GetFloat(bytes, kColumnWidthFactor), factor, "columnWidthFactor", "列 高さ");
  in.TakeText(fine.lineSpacingChoice, kLineSpacingChoice, kNameWidth, "lineSpacingChoice", "行間係数");
  in.Take(fine.verticalToFullWidth, GetInt16(bytes, kVerticalToFullWidth), flag, "verticalToFullWidth", "半角を全角に変換する");
  in.Take(fine.supSubHeightFactor, GetFloat(bytes, kSupSubHeightFactor), factor, "supSubHeightFactor", "上付き・下付き文字サイズ");
  in.Take(fine.underlineEnabled, GetInt16(bytes, kUnderlineEnabled), flag, "underlineEnabled", "文字の下線を有効にする");
  in.TakeText(record.textLayerName, kTextLayerName, kNameWidth, "textLayerName", "文字の画層名");
  in.TakeText(record.lineLayerName, kLineLayerName, kNameWidth, "lineLayerName", "罫線の画層名");
  in.TakeText(record.horizontalStyleName, kHorizontalStyleName, kNameWidth, "horizontalStyleName", "横書き文字の文字スタイル");
  in.TakeText(record.verticalStyleName, kVerticalStyleName, kNameWidth, "verticalStyleName", "縦書き文字の文字スタイル");
  in.Take(fine.colorTextEnabled, GetInt16(bytes, kColorTextEnabled), flag, "colorTextEnabled", "カラー文字変換を有効にする");
  return record;
}

// An empty list gives the opening words alone, so the message makes sense only when at least one
// field was refused.
std::string RejectedFieldsMessage(const std::vector<RejectedSettingsField>& rejected) {
  std::string text = "設定ファイルの次の項目が正しくないため、既定値を使います: ";
  for (const RejectedSettingsField& field : rejected) {
    // Comparing addresses finds the first entry even if two entries are equal; it works because
    // the loop variable is a reference into the list.
    if (&field != &rejected.front()) text += "、";
    text += field.label;
    text += " (";
    text += field.name;
    text += ')';
  }
  return text;
}

}  // namespace gridwright::settings
