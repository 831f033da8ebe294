// Opens arbitrary bytes as a workbook and asks every sheet every question the conversion
// and the dump ask. Any crash, sanitizer report, leak or hang is a finding; a
// WorkbookReadError is the expected answer to most inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>

#include "host/sheet_dump.h"
#include "host/workbook.h"
#include "host/conversion_reshape.h"

namespace {

class Discard : public std::streambuf {
 protected:
  int overflow(int ch) override { return ch; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void AskEverything(gridwright::host::Worksheet& sheet) {
  using namespace gridwright::host;
  bool prepared = true;
  try {
    ReshapeForConversion(sheet);
  } catch (const SheetProtected&) {
    prepared = false;
  }
  // The scans of a conversion reach every column and row at the sheet's edges.
  for (std::int32_t c = 1; c <= kMaxColumns; ++c) {
    const std::int32_t r = sheet.EndUp(kMaxRows, c);
    (void)sheet.MergeArea(r, c);
  }
  for (std::int32_t r = 1; r <= 400; ++r) (void)sheet.EndToLeft(r, kMaxColumns);
  // Every answer of the used cells, within a bound that keeps one input quick.
  CellArea area = UsedArea(sheet);
  area.lastRow = std::min(area.lastRow, 300);
  area.lastColumn = std::min(area.lastColumn, 40);
  Discard sink;
  std::ostream out(&sink);
  DumpSheet(sheet, area, prepared, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto book = gridwright::host::OpenWorkbookFromMemory(data, size);
    for (const std::string& name : book->SheetNames()) AskEverything(book->Worksheets(name));
  } catch (const gridwright::host::WorkbookReadError&) {
  }
  return 0;
}
