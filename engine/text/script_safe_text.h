// Keeps a cell text from being read as more than its text by AutoCAD's script reader, which
// ends a line at a lone CR, an LF or a CR LF, repeats the last command on an empty line, and
// skips a line that begins with ";".
#pragma once

#include <string>
#include <string_view>

namespace gridwright::engine {

// The content of a multiline text: CRs dropped (the sheet breaks lines only at line feeds),
// trailing line feeds dropped (the empty line they leave would end the text entry early and
// the next would repeat the command), a space put on every other line that would be empty,
// and an empty group "{}" in front of a line that would begin with ";".
std::string ScriptSafeMultilineText(std::string text);
// The same written to `out` (not `text` itself), keeping its buffer.
void ScriptSafeMultilineText(std::string_view text, std::string& out);

// The text of a single-line text, which must stay on its command's line: CRs dropped, line
// feeds (only a number format can bring one) turned into spaces.
std::string ScriptSafeSingleLineText(std::string text);
void ScriptSafeSingleLineText(std::string_view text, std::string& out);

}  // namespace gridwright::engine
