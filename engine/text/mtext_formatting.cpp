#include "engine/text/mtext_formatting.h"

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
};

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

std::string EncodeMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                                  const MTextFormattingOptions& options) {
  std::string out;
  out.reserve(characters.size() * 2 + 16);
  AppendMTextFormatting(characters, fonts, options, out);
  return out;
}

void AppendMTextFormatting(const CellCharacters& characters, const std::vector<host::CharacterFont>& fonts,
                           const MTextFormattingOptions& options, std::string& out) {
  const std::size_t n = characters.size();
  if (n == 0) return;

  const std::string_view underlineOn = options.vertical ? "\\O" : "\\L";
  const std::string_view underlineOff = options.vertical ? "\\o" : "\\l";
  // An accounting underline on the first character underlines the whole text; elsewhere it
  // does not count.
  const bool underlineAll = options.underlines && (fonts[0].underline == kUnderlineSingleAccounting ||
                                                   fonts[0].underline == kUnderlineDoubleAccounting);

  Effect outer;
  Effect inner;
  char32_t lastPlain = U'\n';
  // Neighbouring characters mostly share their font: the script of the next character and the
  // code of the last colour are carried along instead of asked again.
  Script previousScript = Script::None;
  Script script = ScriptOf(fonts[0], options.superSubscripts);
  std::int32_t codeColour = fonts[0].color;
  std::string_view code = MTextColourCode(codeColour);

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

    if (options.colours) {
      if (font.color != codeColour) {
        codeColour = font.color;
        code = MTextColourCode(codeColour);
      }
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
