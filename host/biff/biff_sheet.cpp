/*
 * Turns the records of one worksheet into pending cells, row records, column entries and merged
 * areas of a model sheet. Read is called once per record in stream order and picks the layout by
 * record number and, where a number has several, by version; cells then go through AddCell, mostly
 * by way of AddNumber or AddText. The order matters because state carries over: a text formula
 * waits for a later STRING record, and BIFF2 cells may use the last IXFE value. Strings and BIFF2
 * formats go into the shared workbook, while the bases in the context shift the sheet's own
 * numbers to the model's.
 */
#include "host/biff/biff_sheet.h"

#include <cmath>
#include <cstring>
#include <string>

#include "host/biff/biff_formatting.h"
#include "host/workbook.h"

namespace gridwright::host::biff {
namespace {

constexpr std::uint8_t kErrorNum = 0x24;  // #NUM!, for a stored number that is not finite

// Unpacks a number squeezed into 32 bits. Bit 1 set means a signed 30-bit integer, clear means the
// top 30 bits of a double whose other bits are zero; bit 0 set means the value is divided by 100.
// So 0x0000134B is 4939, shifted to 1234, and gives 12.34, while 0x3FF00000 gives 1.0.
double DecodeRk(std::uint32_t rk) {
  double value;
  if ((rk & 0x02) != 0) {
    // The cast to signed comes before the shift so that negative integers keep their sign:
    // 0xFFFFFFFE gives -1.
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) != 0 ? value / 100.0 : value;
}

// The records that store cells, in any version. STRING is left out on purpose: Read clears the
// waiting formula for these types, and a STRING has to find it still set.
bool IsCellRecord(std::uint16_t type) {
  switch (type) {
    case rt::kLabelSst: case rt::kLabel: case rt::kRString: case rt::kNumber: case rt::kRk: case rt::kMulRk:
    case rt::kBlank: case rt::kMulBlank: case rt::kBoolErr: case rt::kFormula: case rt::kFormula3:
    case rt::kFormula4: case rt::kBlank2: case rt::kInteger2: case rt::kNumber2: case rt::kLabel2:
    case rt::kBoolErr2:
      return true;
    default: return false;
  }
}

}  // namespace

// Appends a cell, turning the file's row and column from 0 into the model's from 1. Callers drop
// columns from kMaxColumns on before they get here. The returned reference points into a growing
// vector, so it must be used before the next cell is added.
model::Cell& SheetReader::AddCell(std::uint16_t row, std::uint16_t column, std::uint16_t xf, model::StoredKind kind) {
  model::PendingCell pending;
  pending.row = row + 1;
  // Numbers the cells in the order they were read, across the whole sheet.
  pending.order = order_++;
  pending.cell.column = static_cast<std::uint16_t>(column + 1);
  pending.cell.xf = static_cast<std::uint16_t>(xf + context_.xfBase);
  pending.cell.kind = kind;
  sheet_.pending.push_back(pending);
  return sheet_.pending.back().cell;
}

// An infinity or NaN is stored as an error cell instead of a number; the formula mark is kept
// either way.
void SheetReader::AddNumber(std::uint16_t row, std::uint16_t column, std::uint16_t xf, double value, bool formula) {
  if (column >= kMaxColumns) return;
  if (std::isfinite(value)) {
    model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Number);
    cell.number = value;
    cell.formula = formula;
  } else {
    model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Error);
    cell.code = kErrorNum;
    cell.formula = formula;
  }
}

void SheetReader::AddText(std::uint16_t row, std::uint16_t column, std::uint16_t xf, const std::u16string& text,
                          const std::vector<model::Run>& runs) {
  // Checked before AddString, so the text of a dropped cell does not enter the workbook's strings.
  if (column >= kMaxColumns) return;
  const std::uint32_t index = context_.book.AddString(text, runs);
  AddCell(row, column, xf, model::StoredKind::Text).text = index;
}

// Gives an index into the XFs in one of two ways: from the low six bits of the first byte when the
// file has XF records, or else by making one XF for each pair of the other two bytes. All three
// bytes are read first, so a short record throws in both cases.
std::uint16_t SheetReader::Biff2Xf(const Record& record, std::size_t offset) {
  const std::uint8_t protection = U8At(record, offset);
  const std::uint8_t formatAndFont = U8At(record, offset + 1);
  const std::uint8_t alignment = U8At(record, offset + 2);
  if (context_.hasXfRecords) {
    const std::uint16_t xf = protection & 0x3F;
    return xf == 0x3F ? ixfe_ : xf;
  }
  // Excel 2.0 has no XF records: the attributes are the cell's format.
  model::Workbook& book = context_.book;
  if (book.xfs.empty()) book.xfs.push_back(model::Xf{});  // for cells without a record
  // Format and font 0x41 with alignment 0x02 make the key 0x4102. The protection byte is not in
  // the key, so cells that differ only there share an XF.
  const std::uint32_t key = (static_cast<std::uint32_t>(formatAndFont) << 8) | alignment;
  const auto found = context_.xfOfAttributes.find(key);
  if (found != context_.xfOfAttributes.end()) return found->second;
  // Keeps the index within 16 bits. Combinations already made are found above and still work; new
  // ones fall back to the first XF.
  if (book.xfs.size() >= 0xFFFF) return 0;
  const auto index = static_cast<std::uint16_t>(book.xfs.size());
  book.xfs.push_back(XfFromBiff2Attributes(formatAndFont, alignment));
  context_.xfOfAttributes.emplace(key, index);
  return index;
}

// These cells have three attribute bytes after row and column, so their values begin at offset 7,
// not 6 as in the later layouts.
void SheetReader::ReadBiff2Cell(const Record& record) {
  const std::uint16_t row = U16At(record, 0);
  const std::uint16_t column = U16At(record, 2);
  const std::uint16_t xf = Biff2Xf(record, 4);
  switch (record.type) {
    case rt::kBlank2:
      if (column < kMaxColumns) AddCell(row, column, xf, model::StoredKind::Blank);
      return;
    // The integer is unsigned, 0 to 65535.
    case rt::kInteger2: AddNumber(row, column, xf, U16At(record, 7), false); return;
    case rt::kNumber2: AddNumber(row, column, xf, F64At(record, 7), false); return;
    case rt::kLabel2: {
      std::u16string text;
      // The length of the text takes one byte here, two in the later LABEL.
      ReadByteString(record, 7, 1, context_.codePage, text);
      AddText(row, column, xf, text, {});
      return;
    }
    case rt::kBoolErr2: {
      // Both bytes are read before the column is checked, so a truncated record throws even when
      // its cell would be dropped.
      const std::uint8_t value = U8At(record, 7);
      const bool error = U8At(record, 8) != 0;
      if (column >= kMaxColumns) return;
      AddCell(row, column, xf, error ? model::StoredKind::Error : model::StoredKind::Boolean).code =
          error ? value : (value != 0 ? 1 : 0);
      return;
    }
    default: ReadFormula(record, 7, xf); return;
  }
}

void SheetReader::Read(const Record& record, RecordStream& records) {
  const BiffVersion version = context_.version;
  // Must come before the switch, which would otherwise read such a record in its old layout.
  if (version >= BiffVersion::Biff5 && IsBeforeBiff5Only(record.type)) return;
  // Cleared before the switch, since a text formula read below sets it again. Records that hold no
  // cell, such as ROW, leave it standing.
  if (IsCellRecord(record.type)) pendingString_ = kNone;  // a STRING belongs to the formula right before it
  switch (record.type) {
    case rt::kBlank2:
    case rt::kInteger2:
    case rt::kNumber2:
    case rt::kLabel2:
    case rt::kBoolErr2: ReadBiff2Cell(record); return;
    case rt::kFormula:
      // One number, two layouts: BIFF2 has three attribute bytes before the result, later versions
      // a two-byte XF number.
      if (version == BiffVersion::Biff2)
        ReadBiff2Cell(record);
      else
        ReadFormula(record, 6, U16At(record, 4));
      return;
    case rt::kFormula3:
    case rt::kFormula4: ReadFormula(record, 6, U16At(record, 4)); return;
    // Holds for the cells that follow, until another such record replaces it.
    case rt::kIxfe2: ixfe_ = U16At(record, 0); return;
    case rt::kLabelSst: {
      const std::uint16_t column = U16At(record, 2);
      const std::uint32_t index = U32At(record, 6);
      // Without a shared string table the count is 0 and every reference fails. The check comes
      // before the one on the column, so a bad reference is reported even for a cell that would be
      // dropped.
      if (index >= context_.sstCount)
        throw WorkbookReadError(ReadErrorKind::Corrupt, "the workbook is corrupt: a cell of the sheet \"" +
                                                            sheet_.nameUtf8 + "\" refers to shared string " +
                                                            std::to_string(index) + " of " +
                                                            std::to_string(context_.sstCount));
      if (column >= kMaxColumns) return;
      // The cell's index counts from the start of the shared strings, which begin at sstBase in
      // the workbook's own list: base 10 and index 3 give 13.
      AddCell(U16At(record, 0), column, U16At(record, 4), model::StoredKind::Text).text = context_.sstBase + index;
      return;
    }
    case rt::kLabel: {
      // Some writers state more characters than the record holds: the text is cut there.
      const std::uint16_t column = U16At(record, 2);
      const std::uint16_t xf = U16At(record, 4);
      std::u16string value;
      if (version == BiffVersion::Biff8)
        ReadShortenedString(record, 6, false, value);
      else
        ReadByteString(record, 6, 2, context_.codePage, value);
      AddText(U16At(record, 0), column, xf, value, {});
      return;
    }
    case rt::kRString: ReadRString(record); return;
    case rt::kNumber: AddNumber(U16At(record, 0), U16At(record, 2), U16At(record, 4), F64At(record, 6), false); return;
    case rt::kRk:
      AddNumber(U16At(record, 0), U16At(record, 2), U16At(record, 4), DecodeRk(U32At(record, 6)), false);
      return;
    case rt::kMulRk: {
      const std::uint16_t row = U16At(record, 0);
      const std::uint16_t first = U16At(record, 2);
      // The count comes from the record's size: six bytes go to the row, first column and last
      // column, and each cell takes six for its XF and number. A size of 24 gives 3 cells, at
      // offsets 4, 10 and 16; the last column, at 22, is not read.
      const std::size_t count = record.size >= 6 ? (record.size - 6) / 6 : 0;
      if (count == 0) throw Truncated();
      for (std::size_t i = 0; i < count && first + i < kMaxColumns; ++i)
        AddNumber(row, static_cast<std::uint16_t>(first + i), U16At(record, 4 + 6 * i), DecodeRk(U32At(record, 6 + 6 * i)),
                  false);
      return;
    }
    case rt::kBlank: {
      const std::uint16_t column = U16At(record, 2);
      const std::uint16_t xf = U16At(record, 4);
      if (column < kMaxColumns) AddCell(U16At(record, 0), column, xf, model::StoredKind::Blank);
      return;
    }
    case rt::kMulBlank: {
      const std::uint16_t row = U16At(record, 0);
      const std::uint16_t first = U16At(record, 2);
      // As for MULRK, but with only a two-byte XF per cell: a size of 12 gives 3 blanks, at
      // offsets 4, 6 and 8.
      const std::size_t count = record.size >= 6 ? (record.size - 6) / 2 : 0;
      if (count == 0) throw Truncated();
      for (std::size_t i = 0; i < count && first + i < kMaxColumns; ++i)
        AddCell(row, static_cast<std::uint16_t>(first + i), U16At(record, 4 + 2 * i), model::StoredKind::Blank);
      return;
    }
    case rt::kBoolErr: {
      const std::uint16_t column = U16At(record, 2);
      const std::uint8_t value = U8At(record, 6);
      const bool error = U8At(record, 7) != 0;
      if (column >= kMaxColumns) return;
      AddCell(U16At(record, 0), column, U16At(record, 4), error ? model::StoredKind::Error : model::StoredKind::Boolean)
          .code = error ? value : (value != 0 ? 1 : 0);
      return;
    }
    case rt::kString:
    case rt::kString2: ReadString(record, records); return;
    case rt::kRow:
    case rt::kRow2: ReadRow(record); return;
    case rt::kColInfo:
      // The XF base is added here because SetColumns stores the number as given.
      SetColumns(U16At(record, 0), U16At(record, 2), U16At(record, 4),
                 static_cast<std::uint16_t>(U16At(record, 6) + context_.xfBase), (U16At(record, 8) & 0x0001) != 0);
      return;
    case rt::kColWidth2:  // Excel 2.x: no format, never hidden
      SetColumns(U8At(record, 0), U8At(record, 1), U16At(record, 2), 0, false);
      return;
    case rt::kDefaultRowHeight:
      sheet_.defaultRowsHidden = (U16At(record, 0) & 0x0002) != 0;
      // The top bit is not part of the height: 0x80FF is 255 twips, or 12.75 points.
      sheet_.defaultRowHeightTwips = U16At(record, 2) & 0x7FFF;
      return;
    case rt::kDefaultRowHeight2: sheet_.defaultRowHeightTwips = U16At(record, 0) & 0x7FFF; return;
    case rt::kDefColWidth: sheet_.defaultColumnWidth = U16At(record, 0); return;
    case rt::kStandardWidth: sheet_.standardWidth256 = U16At(record, 0); return;
    case rt::kMergedCells: {
      if (version != BiffVersion::Biff8) return;  // Excel 97 brought merged areas
      const std::uint16_t count = U16At(record, 0);
      // Checked for the whole list first, so a truncated record adds no areas at all.
      if (2 + 8 * static_cast<std::size_t>(count) > record.size) throw Truncated();
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + 8 * i;
        // The file gives first row, last row, first column, last column; the model takes both
        // firsts, then both lasts. Stored 0, 1, 2, 3 becomes 1, 3, 2, 4.
        sheet_.merges.push_back(
            {U16At(record, at) + 1, U16At(record, at + 4) + 1, U16At(record, at + 2) + 1, U16At(record, at + 6) + 1});
      }
      return;
    }
    case rt::kProtect: sheet_.isProtected = U16At(record, 0) != 0; return;
    default: return;
  }
}

void SheetReader::SetColumns(std::uint32_t first, std::uint32_t last, std::uint16_t width, std::uint16_t xf,
                             bool hidden) {
  // A range that runs past the last column is cut at kMaxColumns, and one whose last is below its
  // first sets nothing. A later record for the same column overwrites the earlier one.
  for (std::uint32_t c = first; c <= last && c < kMaxColumns; ++c) {
    model::ColumnEntry& column = sheet_.ColumnToFill(static_cast<std::int32_t>(c + 1));
    column.hasInfo = true;
    column.width256 = width;
    column.xf = xf;
    column.hidden = hidden;
  }
}

void SheetReader::ReadRString(const Record& record) {
  const std::uint16_t column = U16At(record, 2);
  const std::uint16_t xf = U16At(record, 4);
  if (record.size < 6) throw Truncated();
  std::u16string value;
  std::vector<model::Run> runs;
  if (context_.version == BiffVersion::Biff8) {
    // A copy of the record moved past row, column and XF, so that the reader starts at the string.
    Record text = record;
    text.data += 6;
    text.size -= 6;
    RecordReader reader(text);
    ReadUnicodeString(reader, false, value, nullptr);
    // A record that ends with its text has no runs and is still accepted. Otherwise each run takes
    // four bytes, a character position and a font, and the count is checked before the loop.
    if (!reader.AtEnd()) {
      const std::uint16_t count = reader.U16();
      if (static_cast<std::size_t>(count) * 4 > reader.Remaining()) throw Truncated();
      for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t start = reader.U16();
        runs.push_back({start, reader.U16()});
      }
    }
  } else {
    // Excel 5/95: a byte string, then a byte count of runs of a byte position and a byte font.
    // The positions count bytes; in a double-byte code page a character may take two.
    const std::size_t start = 8;
    const std::size_t end = ReadByteString(record, 6, 2, context_.codePage, value);
    // Runs that do not fit (a writer that counted characters, not bytes) are let go: the
    // text keeps its cell's font.
    const std::uint8_t count = end < record.size ? U8At(record, end) : 0;
    if (end + 1 + 2 * static_cast<std::size_t>(count) <= record.size) {
      std::u16string prefix;
      for (std::size_t i = 0; i < count; ++i) {
        // Cut to the bytes of the text, so that a position beyond it cannot decode the run list as
        // characters.
        const std::size_t bytes = std::min<std::size_t>(U8At(record, end + 1 + 2 * i), end - start);
        prefix.clear();
        context_.codePage.Decode(record.data + start, bytes, prefix);
        // The length of the decoded prefix is the run's character position: after one two-byte
        // character, a run at byte 2 starts at character 1.
        runs.push_back({static_cast<std::uint16_t>(prefix.size()), U8At(record, end + 2 + 2 * i)});
      }
    }
  }
  AddText(U16At(record, 0), column, xf, value, runs);
}

// Stores the result saved with the formula; the expression itself is not read. The eight result
// bytes are a double unless the last two are both 0xFF, in which case byte 0 tells the kind and
// byte 2 holds a boolean or error code. A double with those two bytes would be a NaN, so no finite
// number is mistaken for a marker.
void SheetReader::ReadFormula(const Record& record, std::size_t resultOffset, std::uint16_t xf) {
  const std::uint16_t row = U16At(record, 0);
  const std::uint16_t column = U16At(record, 2);
  if (record.size < resultOffset + 8) throw Truncated();
  if (column >= kMaxColumns) return;
  const std::uint8_t* result = record.data + resultOffset;
  if (result[6] == 0xFF && result[7] == 0xFF) {
    switch (result[0]) {
      case 0: {  // text, in the STRING record that follows
        model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Text);
        // The cell stays an empty text if no STRING record follows.
        cell.text = context_.EmptyString();
        cell.formula = true;
        // An index rather than a pointer, because the vector of cells may move as it grows.
        pendingString_ = sheet_.pending.size() - 1;
        return;
      }
      case 1: {
        model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Boolean);
        cell.code = result[2] != 0 ? 1 : 0;
        cell.formula = true;
        return;
      }
      case 2: {
        model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Error);
        cell.code = result[2];
        cell.formula = true;
        return;
      }
      default: {  // 3: the empty text
        model::Cell& cell = AddCell(row, column, xf, model::StoredKind::Text);
        cell.text = context_.EmptyString();
        cell.formula = true;
        return;
      }
    }
  }
  AddNumber(row, column, xf, F64At(record, resultOffset), true);
}

void SheetReader::ReadString(const Record& record, RecordStream& records) {
  // Taken even when no formula is waiting, so that the caller does not meet the CONTINUE records
  // as records of their own.
  const std::vector<Record> continues = records.TakeContinues();
  if (pendingString_ == kNone) return;
  std::u16string value;
  if (context_.version == BiffVersion::Biff8) {
    RecordReader reader(record, continues);
    ReadUnicodeString(reader, false, value, nullptr);
  } else {
    ReadByteString(record, 0, record.type == rt::kString2 ? 1 : 2, context_.codePage, value);
  }
  // Replaces the empty text that ReadFormula put there.
  sheet_.pending[pendingString_].cell.text = context_.book.AddString(value, {});
  // A second STRING in a row then finds no formula and is ignored.
  pendingString_ = kNone;
}

// Both row layouts have the row at 0 and the height at 6. The Excel 2.x one is left after the
// height, so its hidden and format fields keep their defaults.
void SheetReader::ReadRow(const Record& record) {
  model::RowRecord row;
  row.row = U16At(record, 0) + 1;
  // The top bit says the height was not set by hand (Excel 2.x) or is unused: it is the
  // row's height all the same.
  row.heightTwips = U16At(record, 6) & 0x7FFF;
  if (record.type == rt::kRow2) {
    sheet_.rowRecords.push_back(row);
    return;
  }
  const std::uint32_t flags = U32At(record, 12);
  row.hidden = (flags & 0x20) != 0;
  row.hasFormat = (flags & 0x80) != 0;
  // The XF number is in bits 16 to 27 of the flags: 0x000F0080 means the row has a format, XF 15
  // before the base is added.
  row.xf = static_cast<std::uint16_t>(((flags >> 16) & 0x0FFF) + context_.xfBase);
  sheet_.rowRecords.push_back(row);
}

}  // namespace gridwright::host::biff
