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
  // The sheet look: colours without a code of their own get the nearest colour index, and a
  // character in bold, italic or a font other than the style's `styleFont` gets AutoCAD's
  // TrueType font code.
  bool nearestColours = false;
  bool fonts = false;
  std::string_view styleFont;
};

// AutoCAD's TrueType font code of a family ("\fＭＳ 明朝|b1|i0|c128|p49;"): character set 128
// (Shift-JIS) for a family with a Japanese name, else 0; pitch 49 (fixed, modern) for the
// fixed-pitch families, else 34 (variable, swiss).
std::string TrueTypeFontCode(std::string_view family, bool bold, bool italic);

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
