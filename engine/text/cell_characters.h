// A cell's value text as a sequence of characters that remember where they stood in the
// value, so that the font of each can still be asked for after the text has been reshaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridwright::engine {

struct CellCharacter {
  char32_t code = 0;
  // Characters(position, 1) of the cell: 1-based, in UTF-16 code units of the value text.
  std::int32_t position = 1;
};

using CellCharacters = std::vector<CellCharacter>;

// One entry per code point; a surrogate pair is one character at the position of its first
// unit, a lone surrogate stays as it is.
CellCharacters SplitCellCharacters(std::u16string_view text);
// The same into `characters`, keeping its buffer.
void SplitCellCharacters(std::u16string_view text, CellCharacters& characters);

// The characters as UTF-8.
std::string JoinCellCharacters(const CellCharacters& characters);
// The same appended to `out`.
void AppendCellCharacters(const CellCharacters& characters, std::string& out);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace gridwright::engine
