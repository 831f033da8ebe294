/*
 * Turns one cell into the text its drawing command carries. The characters come from the cell's
 * own text, or from a number, date or truth value already put through its number format. They are
 * widened if the run asks for it, then written to `buffers.text` as multiline codes or as plain
 * characters. A text cell next passes through its format's text section, and the last step makes
 * the result fit for the script in `out`. The stages hand their results on through the shared
 * buffers, so their order matters.
 */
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
    // `styleFont` is a view, so the options must not outlive the string behind it.
    options.styleFont = run.window.Combo1;  // the font of both text styles
  }
  return options;
}

}  // namespace

void EncodeCellText(const RunContext& run, const CellTextFacts& cell, bool multiline, CellTextBuffers& buffers,
                    std::string& out) {
  const bool isText = cell.isText();
  const bool fullWidth = run.fine.verticalToFullWidth == 1 && cell.isVertical();

  CellCharacters& characters = buffers.characters;
  if (isText) {
    SplitCellCharacters(cell.value.text, characters);
  } else {
    // The unformatted value stays in `valueText`, because the colour lookup further down needs it
    // rather than the formatted characters.
    buffers.valueText = platform::ToUtf8(run.state.worksheet->ValueText(cell.row, cell.column));
    SplitCellCharacters(platform::ToUtf16(ApplyNumberFormat(buffers.valueText, cell.numberFormat)), characters);
  }
  if (fullWidth) {
    // The conversion cannot write into its own input, so it fills the second buffer and the swap
    // exchanges the two.
    ToFullWidth(characters, buffers.fullWidth);
    std::swap(characters, buffers.fullWidth);
  }

  std::string& text = buffers.text;
  text.clear();
  if (multiline) {
    std::vector<host::CharacterFont>& fonts = buffers.fonts;
    fonts.clear();
    if (isText) {
      // Fonts are asked for by sheet position, not by index: once a sound mark has joined its
      // kana, the indexes no longer match the sheet's characters.
      for (const CellCharacter& character : characters) fonts.push_back(cell.FontAt(character.position));
    } else if (!characters.empty()) {
      fonts.assign(characters.size(), cell.FontAt(1));
    }
    // The sheet shows the value in the colour its number format's section gives it (a colour
    // is always a tag in brackets).
    if (run.drawing.look == DrawingLook::Sheet && !fonts.empty() &&
        cell.numberFormat.find('[') != std::string_view::npos) {
      // For a text, the reused `valueText` may still hold an earlier cell's value, so it has to be
      // filled before the colour is looked up.
      if (isText) buffers.valueText = platform::ToUtf8(cell.value.text);
      if (const std::optional<std::int32_t> colour = FormatColour(buffers.valueText, cell.numberFormat)) {
        for (host::CharacterFont& font : fonts) font.color = *colour;
      }
    }
    AppendMTextFormatting(characters, fonts, FormattingOptions(run, cell.isVertical()), text);
  } else {
    AppendCellCharacters(characters, text);
  }

  // Other values went through their format before encoding; a second pass here would format them
  // twice.
  if (isText && cell.numberFormat != kGeneralFormat) {
    const std::string pattern = RewriteLocalNumberFormat(cell.numberFormat);
    if (const std::optional<std::string_view> section = TextSectionOf(pattern)) {
      text = LayOutTextSection(*section, text, multiline);
    }
  }
  if (multiline) {
    ScriptSafeMultilineText(text, out);
  } else {
    ScriptSafeSingleLineText(text, out);
  }
}

std::string EncodeCellText(const RunContext& run, std::int32_t row, std::int32_t column, bool multiline) {
  CellTextBuffers buffers;
  std::string out;
  EncodeCellText(run, CellTextFactsOf(*run.state.worksheet, row, column), multiline, buffers, out);
  return out;
}

}  // namespace gridwright::engine
