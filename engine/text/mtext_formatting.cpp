#include "engine/text/mtext_formatting.h"

#include <algorithm>
#include <string_view>

#include "engine/text/host_constants.h"
#include "engine/text/mtext_colour_table.h"

namespace gridwright::engine {
namespace {

enum class Script { None, Super, Sub };

// What the codes written so far have set, at the text's own level or inside one group.
struct Effect {
  std::string_view colour = kMTextNoColourCode;  // a character without a colour code looks the same as "\C0;"
  bool underline = false;
  std::string font;  // the font code in effect; empty: the style's font
};

bool FixedPitch(std::string_view family) {
  for (const std::string_view fixed : {"ＭＳ ゴシック", "ＭＳ 明朝", "MS Gothic", "MS Mincho", "Courier New", "Courier"})
    if (family == fixed) return true;
  return false;
}

// The font code of a character, empty for one in the style's own font.
std::string FontCodeOf(const host::CharacterFont& font, std::string_view styleFont) {
  const std::string_view family = font.name.empty() ? styleFont : font.name;
  if (family == styleFont && !font.bold && !font.italic) return {};
  return TrueTypeFontCode(family, font.bold, font.italic);
}

Script ScriptOf(const host::CharacterFont& font, bool enabled) {
  if (!enabled) return Script::None;
  if (font.superscript) return Script::Super;
  if (font.subscript) return Script::Sub;
  return Script::None;
}

bool CountsAsUnderlined(std::int32_t underline) {
  return underline != kUnderlineNone && underline != kUnderlineSingleAccounting &&
         underline != kUnderlineDoubleAccounting;
}

}  // namespace

std::string TrueTypeFontCode(std::string_view family, bool bold, bool italic) {
  const bool japanese = std::any_of(family.begin(), family.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  std::string code = "\\f";
  code += family;
  code += bold ? "|b1" : "|b0";
  code += italic ? "|i1" : "|i0";
  code += japanese ? "|c128" : "|c0";
  code += FixedPitch(family) ? "|p49;" : "|p34;";
  return code;
}

std::string EncodeMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                                  const MTextFormattingOptions& options) {
  std::string out;
  out.reserve(characters.size() * 2 + 16);
  AppendMTextFormatting(characters, fonts, options, out);
  return out;
}

namespace {

bool SameCodes(const host::CharacterFont& a, const host::CharacterFont& b) {
  return a.color == b.color && a.superscript == b.superscript && a.subscript == b.subscript &&
         a.underline == b.underline;
}

// Most cell texts have one font throughout, outside any superscript or subscript: the codes
// are then the underline around the whole text and the colour at its start, which is what
// the character-by-character encoding writes for them.
bool AppendWithOneFont(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                       const MTextFormattingOptions& options, std::string& out) {
  const host::CharacterFont& font = fonts[0];
  if (options.fonts || ScriptOf(font, options.superSubscripts) != Script::None) return false;
  for (std::size_t k = 1; k < fonts.size(); ++k)
    if (!SameCodes(fonts[k], font)) return false;
  const bool underlined =
      options.underlines && (font.underline == kUnderlineSingleAccounting ||
                             font.underline == kUnderlineDoubleAccounting || CountsAsUnderlined(font.underline));
  if (underlined) out += options.vertical ? "\\O" : "\\L";
  char32_t last = U'\n';
  for (const CellCharacter& character : characters) {
    const char32_t ch = character.code;
    // A line feed right after a line feed (or at the start) would make an empty line.
    if (ch == U'\n' && last == U'\n') out += ' ';
    // The colour follows that space, before the first character.
    if (&character == &characters.front() && options.colours) {
      out += options.nearestColours ? NearestMTextColourCode(font.color) : MTextColourCode(font.color);
    }
    last = ch;
    if (ch == U'\\' || ch == U'{' || ch == U'}') out += '\\';
    AppendUtf8(out, ch);
  }
  if (underlined) out += options.vertical ? "\\o" : "\\l";
  return true;
}

}  // namespace

void AppendMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                           const MTextFormattingOptions& options, std::string& out) {
  const std::size_t n = characters.size();
  if (n == 0) return;
  if (AppendWithOneFont(characters, fonts, options, out)) return;

  const std::string_view underlineOn = options.vertical ? "\\O" : "\\L";
  const std::string_view underlineOff = options.vertical ? "\\o" : "\\l";
  // An accounting underline on the first character underlines the whole text; elsewhere it
  // does not count.
  const bool underlineAll = options.underlines && (fonts[0].underline == kUnderlineSingleAccounting ||
                                                   fonts[0].underline == kUnderlineDoubleAccounting);

  Effect outer;
  Effect inner;
  std::string fontCode;  // the font code of the character at hand
  char32_t lastPlain = U'\n';
  // Neighbouring characters mostly share their font: the script of the next character and the
  // code of the last colour are carried along instead of asked again.
  Script previousScript = Script::None;
  Script script = ScriptOf(fonts[0], options.superSubscripts);
  const auto ColourCodeOf = [&options](std::int32_t colour) {
    return options.nearestColours ? NearestMTextColourCode(colour) : MTextColourCode(colour);
  };
  std::int32_t colourOfCode = fonts[0].color;
  std::string_view colourCode = ColourCodeOf(colourOfCode);

  for (std::size_t k = 0; k < n; ++k) {
    const host::CharacterFont& font = fonts[k];
    const char32_t ch = characters[k].code;
    const Script nextScript = k + 1 < n ? ScriptOf(fonts[k + 1], options.superSubscripts) : Script::None;
    const bool opensGroup = script != Script::None && (k == 0 || previousScript != script);
    const bool closesGroup = script != Script::None && (k + 1 == n || nextScript != script);
    const bool underlined = options.underlines && (underlineAll || CountsAsUnderlined(font.underline));

    // Underline changes go outside a group that starts here, so that they outlast it.
    Effect& level = script == Script::None || opensGroup ? outer : inner;
    if (underlined != level.underline) {
      out += underlined ? underlineOn : underlineOff;
      level.underline = underlined;
    }
    if (opensGroup) {
      out += script == Script::Super ? "{\\A2;{\\H" : "{\\A0;{\\H";
      out += options.heightFactor;
      out += "X;";
      inner = outer;
    }
    Effect& current = script == Script::None ? outer : inner;

    // A line feed right after a line feed (or at the start) would make an empty line, which
    // ends the text entry of the command.
    if (script == Script::None) {
      if (ch == U'\n' && lastPlain == U'\n') out += ' ';
      lastPlain = ch;
    }

    if (options.fonts) {
      // A text's characters mostly share one font: its code is made once per change.
      if (k == 0 || font.name != fonts[k - 1].name || font.bold != fonts[k - 1].bold || font.italic != fonts[k - 1].italic)
        fontCode = FontCodeOf(font, options.styleFont);
      if (fontCode != current.font) {
        // Back in the style's font: its own code, plain.
        out += fontCode.empty() ? TrueTypeFontCode(options.styleFont, false, false) : fontCode;
        current.font = fontCode;
      }
    }

    if (options.colours) {
      if (font.color != colourOfCode) {
        colourOfCode = font.color;
        colourCode = ColourCodeOf(colourOfCode);
      }
      const std::string_view code = colourCode;
      const std::string_view effective = code.empty() ? kMTextNoColourCode : code;
      const bool changed = k == 0 ? !code.empty() : font.color != fonts[k - 1].color;
      // The codes are views into one table, so the same code is mostly the same text.
      if (changed || (effective.data() != current.colour.data() && effective != current.colour)) {
        out += effective;
        current.colour = effective;
      }
    }

    if (ch == U'\\' || ch == U'{' || ch == U'}') out += '\\';
    AppendUtf8(out, ch);
    // A later accounting underline opens no run, yet like any underlined character it writes the
    // off code when no underlined character follows.
    if (options.underlines && !underlineAll && k > 0 && !underlined && font.underline != kUnderlineNone &&
        (k + 1 == n || !CountsAsUnderlined(fonts[k + 1].underline))) {
      out += underlineOff;
    }

    if (closesGroup) out += "}}";
    previousScript = script;
    script = nextScript;
  }
  if (outer.underline) out += underlineOff;
}

}  // namespace gridwright::engine
