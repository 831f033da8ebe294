// A cell's character formatting as the inline codes of AutoCAD's multiline text: colours,
// superscript and subscript runs, underline (overline for vertical texts), and the escapes
// of the characters those codes reserve.
#pragma once

#include <string>
#include <vector>

#include "engine/text/cell_characters.h"
#include "host/worksheet.h"

namespace gridwright::engine {

struct MTextFormattingOptions {
  bool colours = true;          // colorTextEnabled
  bool superSubscripts = true;  // superSubscriptEnabled
  bool underlines = true;       // underlineEnabled
  bool vertical = false;        // orientation -4166: overline codes instead of underline
  std::string heightFactor = "0.5";  // ScriptNumberText(supSubHeightFactor)
};

// `fonts` holds the font of each character (same length as `characters`). Returns UTF-8.
//
// A colour or underline set inside a superscript or subscript group ends with the group in
// AutoCAD; the code in effect is written again after the group so that the characters after
// it keep what the sheet shows.
std::string EncodeMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                                  const MTextFormattingOptions& options);
// The same appended to `out`.
void AppendMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                           const MTextFormattingOptions& options, std::string& out);

}  // namespace gridwright::engine
