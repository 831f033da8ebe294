// Opens arbitrary bytes as a workbook, lists its sheets, reshapes each as a conversion does and
// asks a bounded sample of the host's questions: the cells of the used area's corner, its
// edges and the scans' starting points. Any crash, sanitizer report, leak or hang is a
// finding; a WorkbookReadError is the expected answer to most inputs. The whole conversion is
// fuzz/conversion's: this target stays fast enough to reach deep into the readers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/conversion_reshape.h"
#include "host/sheet_dump.h"
#include "host/workbook.h"

namespace {

using namespace gridwright::host;

constexpr std::size_t kMaxSheets = 8;
constexpr std::int32_t kCorner = 12;   // rows and columns of the used area asked cell by cell
constexpr std::int32_t kScans = 24;    // rows and columns whose edge scans are asked

void AskCell(const Worksheet& sheet, std::int32_t r, std::int32_t c) {
  (void)sheet.Value(r, c);
  std::u16string text;
  try {
    text = sheet.ValueText(r, c);
  } catch (const ErrorValueComparison&) {
    // A cell holding an error value: the conversion stops there with its message.
  }
  (void)sheet.MergeCells(r, c);
  (void)sheet.MergeArea(r, c);
  (void)sheet.HorizontalAlignment(r, c);
  (void)sheet.VerticalAlignment(r, c);
  (void)sheet.Orientation(r, c);
  for (std::int32_t index = 5; index <= 10; ++index) {
    (void)sheet.BorderLineStyle(r, c, index);
    (void)sheet.BorderWeight(r, c, index);
  }
  (void)sheet.Interior(r, c);
  (void)sheet.NumberFormatLocal(r, c);
  // The first and the last character's font, as the text stage asks them.
  (void)sheet.CharacterFontAt(r, c, 1);
  if (text.size() > 1) (void)sheet.CharacterFontAt(r, c, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4096)));
}

void AskSample(Worksheet& sheet) {
  try {
    ReshapeForConversion(sheet);
  } catch (const SheetProtected&) {
  }
  const SheetLimits limits = sheet.Limits();
  const CellArea used = UsedArea(sheet);
  for (std::int32_t i = 1; i <= kScans; ++i) {
    (void)sheet.EndUp(limits.rows, std::min(i, limits.columns));
    (void)sheet.EndToLeft(std::min(i, limits.rows), limits.columns);
    (void)sheet.RowHeight(i);
    (void)sheet.ColumnWidth(i);
    (void)sheet.ColumnPixelWidth(i);
  }
  const std::int32_t lastRow = std::min(used.lastRow, used.firstRow + kCorner - 1);
  const std::int32_t lastColumn = std::min(used.lastColumn, used.firstColumn + kCorner - 1);
  for (std::int32_t r = used.firstRow; r <= lastRow; ++r)
    for (std::int32_t c = used.firstColumn; c <= lastColumn; ++c) AskCell(sheet, r, c);
  // The far corner and the edges of the grid, where off-by-one faults live.
  AskCell(sheet, used.lastRow, used.lastColumn);
  AskCell(sheet, limits.rows, limits.columns);
  AskCell(sheet, 1, limits.columns);
  AskCell(sheet, limits.rows, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto book = OpenWorkbookFromMemory(data, size);
    (void)book->DateSystem();
    const std::vector<std::string> names = book->SheetNames();
    for (std::size_t i = 0; i < names.size() && i < kMaxSheets; ++i) AskSample(book->Worksheets(names[i]));
  } catch (const WorkbookReadError&) {
  }
  return 0;
}
