// The half-width to full-width conversion of vertical texts: AutoCAD lays half-width
// characters of a vertical text on their side.
#pragma once

#include "engine/text/cell_characters.h"

namespace gridwright::engine {

// "!" ... "~" become U+FF01 ... U+FF5E, the space U+3000, half-width katakana and punctuation
// their full-width forms; a half-width voiced or semi-voiced sound mark joins the kana before
// it where a combined full-width kana exists in code page 932 (the joined kana keeps the base's position).
// Everything else stays.
CellCharacters ToFullWidth(const CellCharacters& characters);
// The same into `out` (not `characters` itself), keeping its buffer.
void ToFullWidth(const CellCharacters& characters, CellCharacters& out);

}  // namespace gridwright::engine
