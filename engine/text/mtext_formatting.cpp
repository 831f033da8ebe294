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
  const std::size_t n = characters.size();
  std::string out;
  out.reserve(n * 2 + 16);
  if (n == 0) return out;

  const std::string_view underlineOn = options.vertical ? "\\O" : "\\L";
  const std::string_view underlineOff = options.vertical ? "\\o" : "\\l";
  // An accounting underline on the first character underlines the whole text; elsewhere it
  // does not count.
  const bool underlineAll = options.underlines && (fonts[0].underline == kUnderlineSingleAccounting ||
                                                   fonts[0].underline == kUnderlineDoubleAccounting);

  Effect outer;
  Effect inner;
  char32_t lastPlain = U'\n';

  for (std::size_t k = 0; k < n; ++k) {
    const host::CharacterFont& font = fonts[k];
    const char32_t ch = characters[k].code;
    const Script script = ScriptOf(font, options.superSubscripts);
    const bool opensGroup = script != Script::None && (k == 0 || ScriptOf(fonts[k - 1], options.superSubscripts) != script);
    const bool closesGroup =
        script != Script::None && (k + 1 == n || ScriptOf(fonts[k + 1], options.superSubscripts) != script);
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
      std::string code = FontCodeOf(font, options.styleFont);
      if (code != current.font) {
        // Back in the style's font: its own code, plain.
        out += code.empty() ? TrueTypeFontCode(options.styleFont, false, false) : code;
        current.font = std::move(code);
      }
    }

    if (options.colours) {
      const std::string_view code = options.nearestColours ? NearestMTextColourCode(font.color) : MTextColourCode(font.color);
      const std::string_view effective = code.empty() ? kMTextNoColourCode : code;
      const bool changed = k == 0 ? !code.empty() : font.color != fonts[k - 1].color;
      if (changed || effective != current.colour) {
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
  }
  if (outer.underline) out += underlineOff;
  return out;
}

}  // namespace gridwright::engine
