// The inline format codes of a multiline text, resolved into runs of plain characters with
// the look they ask for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/cell_characters.h"

namespace gridwright::exporting {

enum class RunAlignment : std::uint8_t { Bottom = 0, Middle = 1, Top = 2, Base = 3 };

struct TextRun {
  std::string text;             // UTF-8, no codes left
  int colourIndex = 256;        // colour index; 256 (by layer) and 0 (by block) draw in the layer's colour
  bool underline = false;
  bool overline = false;
  float heightFactor = 1;       // relative to the text's height
  RunAlignment alignment = RunAlignment::Base;
};

// The characters of a UTF-8 text (a malformed byte stands for U+FFFD), and back.
std::u32string CodePoints(std::string_view utf8);
using engine::AppendUtf8;

// One line of the text (a line feed or "\P" starts the next).
using TextLine = std::vector<TextRun>;

// Understands \C n; \H f X; \H h; \A n; \L \l \O \o \P \U+XXXX, the escapes \\ \{ \} and
// groups { }. Codes it does not draw (\f \W \Q \T \p \S ...) are skipped with their values.
// `height` resolves absolute \H heights into factors.
std::vector<TextLine> ParseMTextContent(std::string_view content, float height);

}  // namespace gridwright::exporting
