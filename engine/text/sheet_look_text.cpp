/*
 * Works out how the sheet look lays out a cell's text: whether it wraps, in what width, how far it
 * is indented and how much it shrinks. In another look, wrapping is off, the indent is 0 and the
 * shrink factor is 1. The indent is taken off both the wrap width and the room for shrinking, so a
 * change to it moves both. Without a text measure the indent is estimated and nothing shrinks.
 */
#include "engine/text/sheet_look_text.h"

#include <algorithm>
#include <string>

#include "engine/text/apply_number_format.h"
#include "engine/text/host_constants.h"
#include "engine/text/text_placement.h"
#include "platform/cp932.h"

namespace gridwright::engine {
namespace {

// Without a font measure a space counts a third of an em, as in the usual proportional fonts.
constexpr double kEstimatedSpaceEm = 1.0 / 3.0;

FontRequest RequestOf(const host::CharacterFont& font) { return {font.name, font.bold, font.italic}; }

// The text the cell shows, through its number format.
std::u16string ShownText(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  const std::u16string valueText = sheet.ValueText(row, column);
  // A text is returned without formatting, so its indexes still match the cell's characters when
  // their fonts are looked up.
  if (sheet.Value(row, column).kind == host::ValueKind::Text) return valueText;
  return platform::ToUtf16(ApplyNumberFormat(platform::ToUtf8(valueText), sheet.NumberFormatLocal(row, column)));
}

}  // namespace

bool SheetLookWraps(const RunContext& run, std::int32_t row, std::int32_t column) {
  if (run.drawing.look != DrawingLook::Sheet) return false;
  const host::Worksheet& sheet = *run.state.worksheet;
  return sheet.WrapText(row, column) && sheet.Orientation(row, column) == kOrientationHorizontal;
}

float SheetLookWrapWidth(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn,
                         bool merged) {
  const float width = ColumnSpanWidth(run.grid, column, merged ? lastColumn : column);
  // Margins and indent come off before scaling: a width of 100 with margins of 2 each, no indent
  // and a scale of 2 gives 192.
  const float wrapping = (width - run.fine.leftMargin - run.fine.rightMargin - SheetLookIndent(run, row, column)) *
                         run.drawing.drawingScale;
  return wrapping > 0 ? wrapping : 0.0f;
}

float SheetLookIndent(const RunContext& run, std::int32_t row, std::int32_t column) {
  if (run.drawing.look != DrawingLook::Sheet) return 0;
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t level = sheet.IndentLevel(row, column);
  if (level <= 0) return 0;
  const host::CharacterFont font = sheet.CharacterFontAt(row, column, 1);
  const double space = run.textMeasure != nullptr ? run.textMeasure->AdvanceWidth(RequestOf(font), font.size, u" ")
                                                  : font.size * kEstimatedSpaceEm;
  // Each level is three spaces of the first character's font. Unmeasured, size 12 gives a space of
  // 4, so level 2 indents by 24.
  return static_cast<float>(level * 3 * space);
}

float SheetLookShrinkFactor(const RunContext& run, std::int32_t row, std::int32_t column, float width) {
  if (run.drawing.look != DrawingLook::Sheet || run.textMeasure == nullptr) return 1;
  const host::Worksheet& sheet = *run.state.worksheet;
  if (!sheet.ShrinkToFit(row, column) || sheet.WrapText(row, column)) return 1;
  const std::u16string text = ShownText(sheet, row, column);
  // The widest line, each character in its own font and size.
  const bool ownFonts = sheet.Value(row, column).kind == host::ValueKind::Text;
  double widest = 0, line = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == u'\n') {
      line = 0;
      continue;
    }
    const host::CharacterFont font = sheet.CharacterFontAt(row, column, ownFonts ? static_cast<std::int32_t>(k) + 1 : 1);
    // A surrogate pair is measured as one character, since half of it has no width of its own; `k`
    // then skips the second half.
    const std::size_t length = k + 1 < text.size() && text[k] >= 0xD800 && text[k] <= 0xDBFF ? 2 : 1;
    line += run.textMeasure->AdvanceWidth(RequestOf(font), font.size, std::u16string_view(text).substr(k, length));
    k += length - 1;
    widest = std::max(widest, line);
  }
  const double room = width - run.fine.leftMargin - run.fine.rightMargin - SheetLookIndent(run, row, column);
  // An empty text has width 0 and leaves here, which also keeps the division below from dividing
  // by zero.
  if (widest <= 0 || widest <= room) return 1;
  // A room of 60 for a widest line of 80 gives 0.75; with no room left the factor is 0.
  return room > 0 ? static_cast<float>(room / widest) : 0.0f;
}

}  // namespace gridwright::engine
