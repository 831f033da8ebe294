// The workbook globals: fonts, cell formats, number formats, palette, date system, code page,
// the sheet list and the shared strings. Before Excel 5 a file is one worksheet and these
// records come in its stream, among the cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/biff/biff_record_types.h"
#include "host/biff/biff_records.h"
#include "host/biff/biff_strings.h"
#include "host/model/workbook_model.h"

namespace gridwright::host::biff {

struct SheetEntry {
  std::uint32_t offset;  // of the sheet's BOF in the workbook stream
  std::uint8_t type;     // 0 worksheet; macro sheets, charts and modules otherwise
  std::u16string name;
};

// What the globals build, shared with the sheets that refer to it.
struct BookContext {
  explicit BookContext(model::Workbook& book_, BiffVersion version_) : book(book_), version(version_) {}

  model::Workbook& book;
  BiffVersion version;
  CodePageText codePage;
  std::vector<SheetEntry> sheets;
  bool sstRead = false;
  std::uint32_t sstBase = 0;
  std::uint32_t sstCount = 0;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t emptyString = kNone;
  // Before BIFF5: FORMAT records numbered in order, and XF records seen (BIFF2 cells without
  // any take their format from their own attribute bytes, one XF made per combination).
  std::uint16_t formatOrdinal = 0;
  bool hasXfRecords = false;
  std::unordered_map<std::uint32_t, std::uint16_t> xfOfAttributes;
  // A BIFF4 workbook's sheets each bring their own fonts, formats and XFs: their numbers
  // count from where the sheet's own records begin in the model's tables (set when such a
  // sheet starts, `rebaseFormatting` makes its first formatting record take the bases).
  bool rebaseFormatting = false;
  std::uint16_t xfBase = 0, fontBase = 0, formatBase = 0;

  std::uint32_t EmptyString();
};

// One record of the globals (or of a BIFF2-4 worksheet, where they come among the cells).
// Returns false when the record is not one of them. Throws Truncated.
bool ReadGlobalsRecord(BookContext& context, const Record& record, RecordStream& records);

}  // namespace gridwright::host::biff
