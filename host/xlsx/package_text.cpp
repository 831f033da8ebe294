/*
 * Converts UTF-8 to UTF-16 in one pass, decoding the escapes of package texts on the way. Each
 * underscore is tested as the start of an escape and is copied as an ordinary character when the
 * test fails.
 */
#include "host/xlsx/package_text.h"

#include <cstdint>

namespace gridwright::host::xlsx {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of "_xHHHH_" at `at`, or -1.
int EscapeAt(std::string_view text, std::size_t at) {
  // The length test covers all seven characters, so the reads below stay inside the text.
  // "_x000D_" gives 13; "_x00G0_" gives -1 and stays literal.
  if (at + 7 > text.size() || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  int value = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = Hex(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

void AppendPackageText(std::string_view text, std::u16string& out) {
  out.reserve(out.size() + text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '_') {
      const int unit = EscapeAt(text, i);
      if (unit >= 0) {
        out.push_back(static_cast<char16_t>(unit));
        // Steps over the whole escape, so its result is not scanned again: "_x005F_x000D_" becomes
        // the literal text "_x000D_".
        i += 7;
        continue;
      }
    }
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    std::uint32_t cp;
    std::size_t length;
    if (byte >= 0xF0) {
      cp = byte & 0x07;
      length = 4;
    } else if (byte >= 0xE0) {
      cp = byte & 0x0F;
      length = 3;
    } else {
      cp = byte & 0x1F;
      length = 2;
    }
    if (i + length > text.size()) break;  // cut inside a character: cannot come from the parser
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (cp >= 0x10000) {
      // Beyond 16 bits a character takes a surrogate pair: U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
}

std::u16string PackageText(std::string_view utf8) {
  std::u16string out;
  AppendPackageText(utf8, out);
  return out;
}

}  // namespace gridwright::host::xlsx
