/*
 * Turns sheet names into a printable one-line form and back. Escaping walks the UTF-8 bytes and
 * unescaping refuses a malformed escape, so an escaped name comes back unchanged.
 */
#include "cli/sheet_name_text.h"

#include <charconv>

namespace gridwright::cli {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {  // control characters only: U+0080 ... U+009F, two bytes; other codes likewise up to U+FFFF
    if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string EscapeSheetName(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // This value means "no control character"; 0 could not serve, since U+0000 is itself escaped.
    char32_t control = 0xFFFFFFFF;
    if (byte < 0x20 || byte == 0x7F) {
      control = byte;
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      control = static_cast<unsigned char>(utf8[++i]);  // U+0080 ... U+009F
    }
    if (control != 0xFFFFFFFF) {
      out += "\\u00";
      // Two digits are enough, as the code is at most 0x9F here.
      out += kHex[control >> 4];
      out += kHex[control & 0xF];
    } else if (byte == '\\') {
      out += "\\\\";
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::optional<std::string> UnescapeSheetName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    if (i + 5 < text.size() && text[i + 1] == 'u') {
      unsigned code = 0;
      const char* first = text.data() + i + 2;
      const auto [end, error] = std::from_chars(first, first + 4, code, 16);
      if (error == std::errc() && end == first + 4) {
        AppendUtf8(code, out);
        // Five here and one from the loop skip the six characters of the escape.
        i += 5;
        continue;
      }
    }
    return std::nullopt;
  }
  return out;
}

}  // namespace gridwright::cli
