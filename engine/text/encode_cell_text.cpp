#include "engine/text/encode_cell_text.h"

#include <optional>
#include <vector>

#include "engine/format/number_format.h"
#include "engine/script_number_text.h"
#include "engine/text/apply_number_format.h"
#include "engine/text/cell_characters.h"
#include "engine/text/full_width_text.h"
#include "engine/text/host_constants.h"
#include "engine/text/mtext_formatting.h"
#include "engine/text/script_safe_text.h"
#include "engine/text/text_section.h"
#include "platform/cp932.h"

namespace gridwright::engine {
namespace {

constexpr std::string_view kGeneralFormat = "G/標準";

MTextFormattingOptions FormattingOptions(const RunContext& run, bool vertical) {
  MTextFormattingOptions options;
  options.colours = run.fine.colorTextEnabled == 1;
  options.superSubscripts = run.drawing.superSubscriptEnabled;
  options.underlines = run.fine.underlineEnabled == 1;
  options.vertical = vertical;
  options.heightFactor = ScriptNumberText(run.fine.supSubHeightFactor);
  if (run.drawing.look == DrawingLook::Sheet) {
    options.nearestColours = true;
    options.fonts = true;
    options.styleFont = run.window.Combo1;  // the font of both text styles
  }
  return options;
}

}  // namespace

std::string EncodeCellText(const RunContext& run, std::int32_t row, std::int32_t column, bool multiline) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const bool isText = sheet.Value(row, column).kind == host::ValueKind::Text;
  const std::u16string valueText = sheet.ValueText(row, column);
  const bool vertical = sheet.Orientation(row, column) == kOrientationVertical;
  const bool fullWidth = run.fine.verticalToFullWidth == 1 && vertical;
  const std::string_view localFormat = sheet.NumberFormatLocal(row, column);

  CellCharacters characters;
  if (isText) {
    characters = SplitCellCharacters(valueText);
  } else {
    characters = SplitCellCharacters(platform::ToUtf16(ApplyNumberFormat(platform::ToUtf8(valueText), localFormat)));
  }
  if (fullWidth) characters = ToFullWidth(characters);

  std::string text;
  if (multiline) {
    std::vector<host::CharacterFont> fonts;
    fonts.reserve(characters.size());
    if (isText) {
      for (const CellCharacter& character : characters) {
        fonts.push_back(sheet.CharacterFontAt(row, column, character.position));
      }
    } else if (!characters.empty()) {
      fonts.assign(characters.size(), sheet.CharacterFontAt(row, column, 1));
    }
    // The sheet shows the value in the colour its number format's section gives it.
    if (run.drawing.look == DrawingLook::Sheet && !fonts.empty()) {
      if (const std::optional<std::int32_t> colour = FormatColour(platform::ToUtf8(valueText), localFormat)) {
        for (host::CharacterFont& font : fonts) font.color = *colour;
      }
    }
    text = EncodeMTextFormatting(characters, fonts, FormattingOptions(run, vertical));
  } else {
    text = JoinCellCharacters(characters);
  }

  if (isText && localFormat != kGeneralFormat) {
    const std::string pattern = RewriteLocalNumberFormat(localFormat);
    if (const std::optional<std::string_view> section = TextSectionOf(pattern)) {
      text = LayOutTextSection(*section, text, multiline);
    }
  }
  return multiline ? ScriptSafeMultilineText(std::move(text)) : ScriptSafeSingleLineText(std::move(text));
}

}  // namespace gridwright::engine
