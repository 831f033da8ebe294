#include "export/dxf/dxf_text_codes.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/cp932.h"

namespace gridwright::dxf {
namespace {

struct AlignmentWord {
  std::string_view word;
  int horizontal;
  int vertical;
};

constexpr std::array<AlignmentWord, 12> kTextAlignments{{
    {"TL", 0, 3}, {"TC", 1, 3}, {"TR", 2, 3},
    {"ML", 0, 2}, {"MC", 1, 2}, {"MR", 2, 2},
    {"BL", 0, 1}, {"BC", 1, 1}, {"BR", 2, 1},
    {"C", 1, 0},  {"R", 2, 0},  {"M", 4, 0},
}};

constexpr std::array<std::string_view, 9> kAttachmentWords{"TL", "TC", "TR", "ML", "MC",
                                                           "MR", "BL", "BC", "BR"};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

int MTextAttachmentPoint(std::string_view justification) {
  for (std::size_t i = 0; i < kAttachmentWords.size(); ++i)
    if (kAttachmentWords[i] == justification) return static_cast<int>(i) + 1;
  return 1;
}

TextAlignment TextAlignmentFor(std::string_view justification) {
  for (const auto& a : kTextAlignments)
    if (a.word == justification) return {a.horizontal, a.vertical};
  return {};
}

double LineSpacingFactor(std::string_view factorText) {
  double factor = 0;
  const auto result = std::from_chars(factorText.data(), factorText.data() + factorText.size(), factor);
  if (result.ec != std::errc() || !(factor > 0)) return 1.0;
  return factor;
}

std::string EncodeGroupText(std::string_view utf8, bool multiline) {
  // Most texts need no mending before the conversion.
  if (utf8.find_first_of("\r\n\xC2\xE2") == std::string_view::npos)
    return platform::ToCp932(utf8, platform::Unrepresentable::UnicodeEscape);
  std::string prepared;
  prepared.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      prepared += multiline ? "\\P" : " ";
    } else if (utf8.substr(i, 2) == "\xC2\xA5") {  // U+00A5 yen sign
      prepared += "\\U+00A5";
      ++i;
    } else if (utf8.substr(i, 3) == "\xE2\x80\xBE") {  // U+203E overline
      prepared += "\\U+203E";
      i += 2;
    } else {
      prepared.push_back(c);
    }
  }
  return platform::ToCp932(prepared, platform::Unrepresentable::UnicodeEscape);
}

std::string EncodeGroupName(std::string_view utf8) {
  std::string name = platform::ToCp932(utf8, platform::Unrepresentable::QuestionMark);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(name[i]))) {
      ++i;  // a trail byte may look like "\\" or "|" but is part of the character
    } else if (std::string_view("<>/\\\":;?*|=`").find(name[i]) != std::string_view::npos ||
               static_cast<unsigned char>(name[i]) < 0x20) {
      name[i] = '_';
    }
  }
  return name;
}

std::vector<std::string_view> SplitIntoChunks(std::string_view cp932, std::size_t limit) {
  std::vector<std::string_view> chunks;
  std::size_t start = 0;
  while (cp932.size() - start > limit) {
    std::size_t end = start;
    while (end < cp932.size()) {
      const std::size_t width = IsLeadByte(static_cast<unsigned char>(cp932[end])) ? 2 : 1;
      if (end + width - start > limit) break;
      end += width;
    }
    if (end == start) end = std::min(cp932.size(), start + 2);  // a limit below one character
    chunks.push_back(cp932.substr(start, end - start));
    start = end;
  }
  if (start < cp932.size() || chunks.empty()) chunks.push_back(cp932.substr(start));
  return chunks;
}

}  // namespace gridwright::dxf
