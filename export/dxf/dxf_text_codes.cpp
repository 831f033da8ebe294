/*
 * Turns justification words, spacing factors, texts and names from the drawing into the values DXF
 * groups hold, by table lookup, number parsing and byte-wise rewriting, with no state kept between
 * calls. A multiline text passes through three steps in a fixed order: its height codes are
 * lowered, its characters are escaped, and the result is cut into chunks. Cutting comes last
 * because it counts bytes and looks for the escapes that the second step makes. Names take a
 * separate path through code page 932.
 */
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

// The order is the meaning: a word's index plus one is the group 71 value, so "TL" gives 1 and
// "BR" gives 9.
constexpr std::array<std::string_view, 9> kAttachmentWords{"TL", "TC", "TR", "ML", "MC",
                                                           "MR", "BL", "BC", "BR"};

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
  // Parsing stops at the first character that is no part of a number, which is how the "x" of
  // "1.25x" drops out.
  const auto result = std::from_chars(factorText.data(), factorText.data() + factorText.size(), factor);
  // Written as a negation so that NaN falls back to 1 as well, along with zero and negative
  // factors.
  if (result.ec != std::errc() || !(factor > 0)) return 1.0;
  return factor;
}

namespace {

// The code point at `i` of a UTF-8 text, advancing `i`; a malformed byte stands for U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
    // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: for E3 81 82, 0xE3 & 0x0F is 3, and the two trail
  // bytes extend it to U+3042.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return c;
}

void AppendEscape(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

void AppendEscaped(std::string& out, char32_t c) {
  if (c < 0x10000) {
    AppendEscape(out, static_cast<unsigned>(c));
  } else {
    // U+20BB7 leaves 0x10BB7, whose upper bits give D842 and lower ten bits DFB7.
    const auto v = static_cast<unsigned>(c - 0x10000);
    AppendEscape(out, 0xD800 + (v >> 10));
    AppendEscape(out, 0xDC00 + (v & 0x3FF));
  }
}

}  // namespace

std::string EncodeGroupText(std::string_view utf8, bool multiline) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one line end; a lone CR or LF counts too.
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      ++i;
      out += multiline ? "\\P" : " ";
    } else if (static_cast<unsigned char>(c) < 0x80) {
      // Backslashes pass unchanged, so inline format codes survive.
      out.push_back(c);
      ++i;
    } else {
      AppendEscaped(out, NextCodePoint(utf8, i));
    }
  }
  return out;
}

std::string EncodeGroupName(std::string_view utf8) {
  // The question mark put in for an unrepresentable character is itself forbidden in a name, so
  // the loop below turns it into "_".
  std::string name = platform::ToCp932(utf8, platform::Unrepresentable::QuestionMark);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;  // a trail byte may look like "\\" or "|" but is part of the character
    } else if (c < 0x20 || std::string_view("<>/\\\":;?*|=`").find(static_cast<char>(c)) != std::string_view::npos) {
      name[i] = '_';
    }
  }
  return name;
}

std::string WithLowerCaseHeightFactors(std::string_view content) {
  std::string out(content);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != '\\') continue;
    if (out[i + 1] == 'H') {
      const std::size_t end = out.find(';', i + 2);
      // With no semicolon left, no later height code can be complete either.
      if (end == std::string::npos) break;
      if (end > i + 2 && out[end - 1] == 'X') out[end - 1] = 'x';
      i = end;
    } else {
      // In "\\H" this steps over the second backslash, so the H is read as plain text.
      ++i;  // an escaped character, "\\" included, is not a code
    }
  }
  return out;
}

// The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> SplitIntoChunks(std::string_view text, std::size_t limit) {
  std::vector<std::string_view> chunks;
  constexpr std::size_t kEscape = 7;  // "\\U+XXXX"
  std::size_t start = 0;
  while (text.size() - start > limit) {
    std::size_t end = start + limit;
    // Back to before an escape that the cut would split.
    for (std::size_t k = end > kEscape ? end - kEscape + 1 : start; k < end; ++k) {
      if (k >= start && text.compare(k, 3, "\\U+") == 0 && k + kEscape > end) {
        end = k;
        break;
      }
    }
    if (end == start) end = std::min(text.size(), start + kEscape);  // a limit below one escape
    chunks.push_back(text.substr(start, end - start));
    start = end;
  }
  // Empty text still yields one empty piece, so callers may take the last one unchecked.
  if (start < text.size() || chunks.empty()) chunks.push_back(text.substr(start));
  return chunks;
}

}  // namespace gridwright::dxf
