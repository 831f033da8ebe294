// The text a cell's command carries: the value as text, in full width for vertical texts,
// with the character formatting as multiline-text codes, through the cell's number format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "engine/text/cell_characters.h"
#include "engine/text/cell_text_facts.h"

namespace gridwright::engine {

// UTF-8, safe to write into the script (see script_safe_text.h); empty when the sheet shows
// nothing (a format such as ";;;").
//
// A number, date or truth value has one font for all its characters, so it is formatted
// first and the formatted text is encoded ("\C5;1,234", not "\C5;1234"). A text is encoded
// first and then laid out by the format's text section, if it has one (see text_section.h).
std::string EncodeCellText(const RunContext& run, std::int32_t row, std::int32_t column, bool multiline);

// The buffers encoding reuses from one cell to the next: once they have grown to the longest
// text, encoding a text allocates nothing.
struct CellTextBuffers {
  CellCharacters characters;
  CellCharacters fullWidth;
  std::vector<host::CharacterFont> fonts;
  std::string valueText;  // the value as text, UTF-8 (numbers, dates, truth values; texts where needed)
  std::string text;
};

// The same for a cell whose facts have been read, written to `out`.
void EncodeCellText(const RunContext& run, const CellTextFacts& cell, bool multiline, CellTextBuffers& buffers,
                    std::string& out);

}  // namespace gridwright::engine
