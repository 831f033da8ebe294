#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace gridwright::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// An iconv conversion descriptor. Decoding keeps one per thread: opening one costs far more
// than a typical settings field, and a descriptor must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much of `in` as it can, appending to `out`; returns the number of input bytes
  // consumed. Stops before the first byte it cannot convert (an unrepresentable character,
  // an invalid or incomplete sequence).
  std::size_t ConvertRun(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char* source = const_cast<char*>(in.data());
    std::size_t sourceLeft = in.size();
    char buffer[1024];
    while (sourceLeft > 0) {
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - sourceLeft;
  }

 private:
  iconv_t cd_;
};

Converter& Cp932ToUtf8() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Decodes one UTF-8 character at the front of `text`. Returns its length in bytes, or 0 when
// the bytes there are not a valid, shortest-form sequence of a Unicode scalar value.
std::size_t DecodeUtf8(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return 0;
  const unsigned char lead = byte(0);
  std::size_t length;
  char32_t value;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  code = value;
  return length;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendEscape(char16_t unit, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendUnrepresentable(char32_t code, Unrepresentable mode, std::string& out) {
  if (mode == Unrepresentable::QuestionMark) {
    out += '?';
  } else if (code < 0x10000) {
    AppendEscape(static_cast<char16_t>(code), out);
  } else {
    const char32_t offset = code - 0x10000;
    AppendEscape(static_cast<char16_t>(0xD800 + (offset >> 10)), out);
    AppendEscape(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)), out);
  }
}

// The code page 932 bytes of every character of the Basic Multilingual Plane, asked of iconv
// once per character the first time a text is encoded: one byte below 0x100, a lead and a
// trail byte above (every lead byte is 0x81 or more), kNoCode where code page 932 has none.
// Encoding a text is then a look-up per character instead of an iconv call per text.
constexpr std::uint16_t kNoCode = 0xFFFF;

std::vector<std::uint16_t> BuildEncodingTable() {
  std::vector<std::uint16_t> table(0x10000, kNoCode);
  Converter converter("CP932", "UTF-8");
  std::string utf8;
  std::string bytes;
  for (char32_t code = 0; code < 0x10000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // not characters
    utf8.clear();
    AppendUtf8(code, utf8);
    bytes.clear();
    if (converter.ConvertRun(utf8, bytes) != utf8.size()) continue;
    const auto byte = [&bytes](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() == 1) {
      table[code] = byte(0);
    } else if (bytes.size() == 2 && byte(0) >= 0x81) {
      table[code] = static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
    }
  }
  return table;
}

const std::vector<std::uint16_t>& EncodingTable() {
  static const std::vector<std::uint16_t> table = BuildEncodingTable();
  return table;
}

}  // namespace

void PrepareCp932() { EncodingTable(); }

std::string ToCp932(std::string_view utf8, Unrepresentable mode) {
  std::string out;
  AppendCp932(utf8, mode, out);
  return out;
}

void AppendCp932(std::string_view utf8, Unrepresentable mode, std::string& out) {
  if (IsAscii(utf8)) {
    out.append(utf8);
    return;
  }
  const std::vector<std::uint16_t>& table = EncodingTable();
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      utf8.remove_prefix(1);
      continue;
    }
    char32_t code = kReplacement;
    std::size_t length = DecodeUtf8(utf8, code);
    if (length == 0) {  // one byte that is not UTF-8
      code = kReplacement;
      length = 1;
    }
    utf8.remove_prefix(length);
    const std::uint16_t bytes = code < 0x10000 && length > 1 ? table[code] : kNoCode;
    if (bytes == kNoCode) {
      AppendUnrepresentable(code, mode, out);
    } else if (bytes < 0x100) {
      out += static_cast<char>(bytes);
    } else {
      out += static_cast<char>(bytes >> 8);
      out += static_cast<char>(bytes & 0xFF);
    }
  }
}

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  Converter& converter = Cp932ToUtf8();
  while (!cp932.empty()) {
    cp932.remove_prefix(converter.ConvertRun(cp932, out));
    if (cp932.empty()) break;
    AppendUtf8(kReplacement, out);
    cp932.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> FromCp932Strict(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  if (Cp932ToUtf8().ConvertRun(cp932, out) != cp932.size()) return std::nullopt;
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  AppendUtf8(utf16, out);
  return out;
}

void AppendUtf8(std::u16string_view utf16, std::string& out) {
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    AppendUtf8(code, out);
  }
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t code = kReplacement;
    std::size_t length = DecodeUtf8(utf8, code);
    if (length == 0) {
      code = kReplacement;
      length = 1;
    }
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace gridwright::platform
