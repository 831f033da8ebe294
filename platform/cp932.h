// Code page 932 (Shift-JIS as Windows extends it), the encoding of every file Gridwright writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridwright::platform {

// What becomes of a character code page 932 cannot represent.
enum class Unrepresentable {
  QuestionMark,   // "?" (names: layers, styles, fonts; settings.dat)
  UnicodeEscape,  // AutoCAD's "\U+XXXX" (cell texts), a character outside the BMP as two escapes
};

// UTF-8 to code page 932 bytes. Invalid UTF-8 is treated as unrepresentable, byte by byte.
std::string ToCp932(std::string_view utf8, Unrepresentable mode);
// The same, appended to `out` (writers that build a line in a reused buffer).
void AppendCp932(std::string_view utf8, Unrepresentable mode, std::string& out);

// Builds the encoding table now rather than at the first text that needs it (a few
// milliseconds): a program that forks workers calls it first, so that they all share it.
void PrepareCp932();

// Code page 932 bytes to UTF-8; undecodable bytes become U+FFFD.
std::string FromCp932(std::string_view cp932);

// The same, strictly: nothing when any byte does not decode (a lone lead byte, an unassigned code).
std::optional<std::string> FromCp932Strict(std::string_view cp932);

// UTF-16 <-> UTF-8 (lone surrogates become U+FFFD).
std::string ToUtf8(std::u16string_view utf16);
// The same, appended to `out`.
void AppendUtf8(std::u16string_view utf16, std::string& out);
std::u16string ToUtf16(std::string_view utf8);

}  // namespace gridwright::platform
