// Scanning the text of a number format: UTF-8 characters and runs of one letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace gridwright::engine {

// Byte length of the UTF-8 sequence starting at text[i], never running past the end.
std::size_t CodePointLength(std::string_view text, std::size_t i);
char LowerAscii(char c);
bool StartsWithCaseless(std::string_view text, std::string_view lowerPrefix);
// How many characters from text[i] on are the same letter, in either case.
std::size_t LetterRunLength(std::string_view text, std::size_t i);

}  // namespace gridwright::engine
