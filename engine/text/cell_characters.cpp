/*
 * Turns a cell's UTF-16 text into code points with their positions, and code points back into
 * UTF-8. Splitting keeps a lone surrogate as it stands; it is replaced only in AppendUtf8, through
 * which both joining functions write. Joining ignores the positions and follows the order of the
 * entries.
 */
#include "engine/text/cell_characters.h"

namespace gridwright::engine {

CellCharacters SplitCellCharacters(std::u16string_view text) {
  CellCharacters characters;
  SplitCellCharacters(text, characters);
  return characters;
}

void SplitCellCharacters(std::u16string_view text, CellCharacters& characters) {
  characters.clear();
  // One entry per code unit is the upper limit, as a pair takes two units for one entry.
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // Taken before a pair's second unit is skipped: a pair followed by "a" gives positions 1 and
    // 3.
    const auto position = static_cast<std::int32_t>(i + 1);
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    characters.push_back({code, position});
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  // Lone surrogates cannot be written as UTF-8; the replacement character keeps their place.
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    // U+3042 gives E3 81 82.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string JoinCellCharacters(const CellCharacters& characters) {
  std::string out;
  // Three bytes are enough for each code below 0x10000; higher ones take four and may make the
  // buffer grow.
  out.reserve(characters.size() * 3);
  AppendCellCharacters(characters, out);
  return out;
}

void AppendCellCharacters(const CellCharacters& characters, std::string& out) {
  for (const CellCharacter& character : characters) AppendUtf8(out, character.code);
}

}  // namespace gridwright::engine
