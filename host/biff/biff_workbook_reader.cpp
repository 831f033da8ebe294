#include "host/biff/biff_workbook_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <set>
#include <string>

#include "host/biff/biff_records.h"
#include "host/workbook.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

using biff::Record;
using biff::RecordReader;
using biff::U16At;
using biff::U32At;
using biff::U8At;
using biff::F64At;

namespace rt {
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kFilePass = 0x002F, kFont = 0x0031, kXf = 0x00E0,
                        kFormat = 0x041E, kPalette = 0x0092, kDateMode = 0x0022, kBoundSheet = 0x0085,
                        kSst = 0x00FC, kLabelSst = 0x00FD, kLabel = 0x0204, kRString = 0x00D6, kNumber = 0x0203,
                        kRk = 0x027E, kMulRk = 0x00BD, kBlank = 0x0201, kMulBlank = 0x00BE, kBoolErr = 0x0205,
                        kFormula = 0x0006, kFormulaOldId = 0x0406, kString = 0x0207, kRow = 0x0208, kColInfo = 0x007D,
                        kDefaultRowHeight = 0x0225, kDefColWidth = 0x0055, kStandardWidth = 0x0099,
                        kMergedCells = 0x00E5, kProtect = 0x0012, kWsBool = 0x0081;
}  // namespace rt

constexpr std::uint8_t kErrorNum = 0x24;  // #NUM!, for a stored number that is not finite

[[noreturn]] void Fail(ReadErrorKind kind, const std::string& message) { throw WorkbookReadError(kind, message); }

std::string Hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", value);
  return buffer;
}

[[noreturn]] void FailRecord(const Record& record) {
  Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: record " + Hex(record.type) + " at byte " +
                                   std::to_string(record.offset) + " of the workbook stream is shorter than its contents");
}

double DecodeRk(std::uint32_t rk) {
  double value;
  if ((rk & 0x02) != 0) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) != 0 ? value / 100.0 : value;
}

struct SheetEntry {
  std::uint32_t offset;
  std::uint8_t type;
  std::u16string name;
};

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& stream, bool namesOnly)
      : stream_(stream), namesOnly_(namesOnly), book_(std::make_unique<model::Workbook>()) {}

  std::unique_ptr<model::Workbook> Read() {
    biff::RecordStream records(stream_.data(), stream_.size());
    ReadGlobals(records);
    book_->defaultXf = book_->xfs.size() > 15 ? 15 : 0;  // the default cell format of every workbook
    std::size_t budget = stream_.size();  // substreams of a sound file never overlap
    std::set<std::u16string> names;
    for (const SheetEntry& entry : sheets_) {
      if (entry.type != 0) continue;  // macro sheets, charts and VB modules are not worksheets
      if (!names.insert(entry.name).second) continue;  // each name once
      ReadSheet(entry, budget);
    }
    return std::move(book_);
  }

 private:
  Record NextRecord(biff::RecordStream& records, const char* where) {
    try {
      return records.Next();
    } catch (const biff::Truncated&) {
      Fail(ReadErrorKind::Corrupt, std::string("the workbook is truncated: the stream ends inside a record of ") + where);
    }
  }

  void CheckGlobalsBof(const Record& bof) {
    if (bof.type == 0x0009 || bof.type == 0x0209 || bof.type == 0x0409)
      Fail(ReadErrorKind::OldFormat, "the workbook is in an old Excel format (Excel 4.0 or earlier); save it as an "
                                     "Excel 97-2003 workbook (.xls)");
    if (bof.type != rt::kBof) Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its stream does not start with a BOF record");
    const std::uint16_t version = bof.size >= 2 ? U16At(bof, 0) : 0;
    if (version != 0x0600 || bof.size < 8)
      Fail(ReadErrorKind::OldFormat, "the workbook is in an old Excel format (Excel 5.0/95, BIFF5 or earlier); save it "
                                     "as an Excel 97-2003 workbook (.xls)");
    if (U16At(bof, 2) != 0x0005) Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: it does not start with its globals");
  }

  void ReadGlobals(biff::RecordStream& records) {
    if (records.AtEnd()) Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its stream is empty");
    CheckGlobalsBof(NextRecord(records, "the workbook globals"));
    while (true) {
      if (records.AtEnd()) Fail(ReadErrorKind::Corrupt, "the workbook is truncated: the globals have no end");
      const Record record = NextRecord(records, "the workbook globals");
      if (record.type == rt::kEof) return;
      if (record.type == rt::kFilePass)
        Fail(ReadErrorKind::Encrypted, "the workbook is password-protected (encrypted); remove the password and save it again");
      try {
        switch (record.type) {
          case rt::kFont: ReadFont(record); break;
          case rt::kXf: ReadXf(record); break;
          case rt::kFormat: ReadFormat(record); break;
          case rt::kPalette: ReadPalette(record); break;
          case rt::kDateMode: book_->date1904 = U16At(record, 0) != 0; break;
          case rt::kBoundSheet: ReadBoundSheet(record); break;
          case rt::kSst: ReadSst(record, records.TakeContinues()); break;
          default: break;
        }
      } catch (const biff::Truncated&) {
        FailRecord(record);
      }
    }
  }

  void ReadFont(const Record& record) {
    if (book_->fonts.size() >= 0xFFFF) return;
    model::Font font;
    font.heightTwips = U16At(record, 0);
    font.colorIndex = U16At(record, 4);
    font.escapement = U16At(record, 8);
    font.underline = U8At(record, 10);
    biff::ReadShortenedString(record, 14, true, font.name);
    book_->fonts.push_back(std::move(font));
  }

  void ReadXf(const Record& record) {
    if (book_->xfs.size() >= 0xFFFF) return;
    model::Xf xf;
    xf.fontBiff = U16At(record, 0);
    xf.formatId = U16At(record, 2);
    const std::uint8_t alignment = U8At(record, 6);
    xf.horizontal = alignment & 0x07;
    xf.vertical = (alignment >> 4) & 0x07;
    xf.rotation = U8At(record, 7);
    const std::uint32_t border1 = U32At(record, 10);
    const std::uint32_t border2 = U32At(record, 14);
    xf.left = border1 & 0x0F;
    xf.right = (border1 >> 4) & 0x0F;
    xf.top = (border1 >> 8) & 0x0F;
    xf.bottom = (border1 >> 12) & 0x0F;
    xf.diagonalDown = (border1 & 0x40000000u) != 0;
    xf.diagonalUp = (border1 & 0x80000000u) != 0;
    xf.diagonal = (border2 >> 21) & 0x0F;
    const std::uint16_t fillColours = U16At(record, 18);
    xf.fill.pattern = static_cast<std::uint8_t>(border2 >> 26);
    xf.fill.foreIndex = fillColours & 0x7F;
    xf.fill.backIndex = (fillColours >> 7) & 0x7F;
    book_->xfs.push_back(xf);
  }

  void ReadFormat(const Record& record) {
    const std::uint16_t id = U16At(record, 0);
    std::u16string format;
    biff::ReadShortenedString(record, 2, false, format);
    book_->formatRecords.emplace_back(id, std::move(format));
  }

  void ReadPalette(const Record& record) {
    const std::uint16_t count = U16At(record, 0);
    for (std::uint16_t i = 0; i < count && i < 56; ++i) {
      const std::size_t at = 2 + 4 * static_cast<std::size_t>(i);
      const std::uint32_t rgb = (static_cast<std::uint32_t>(U8At(record, at)) << 16) |
                                (static_cast<std::uint32_t>(U8At(record, at + 1)) << 8) | U8At(record, at + 2);
      book_->palette[8 + i] = rgb;
    }
  }

  void ReadBoundSheet(const Record& record) {
    SheetEntry entry;
    entry.offset = U32At(record, 0);
    entry.type = U8At(record, 5);
    biff::ReadShortenedString(record, 6, true, entry.name);
    sheets_.push_back(std::move(entry));
  }

  void ReadSst(const Record& record, const std::vector<Record>& continues) {
    if (sstRead_) return;
    sstRead_ = true;
    RecordReader reader(record, continues);
    reader.U32();  // total references
    const std::uint32_t unique = reader.U32();
    sstBase_ = static_cast<std::uint32_t>(book_->strings.size());
    std::u16string text;
    std::vector<biff::RunEntry> runs;
    std::vector<model::Run> modelRuns;
    // The stated count is not to be trusted either way: some writers state more strings than
    // they store, some state none at all. The table ends with its bytes; past the stated
    // count a string cut short ends it quietly.
    for (std::uint32_t i = 0; !reader.AtEnd(); ++i) {
      try {
        biff::ReadUnicodeString(reader, false, text, &runs);
      } catch (const biff::Truncated&) {
        if (i < unique) throw;
        break;
      }
      modelRuns.clear();
      for (const biff::RunEntry& run : runs) modelRuns.push_back({run.start, run.font});
      book_->AddString(text, modelRuns);
      ++sstCount_;
    }
  }

  // --- worksheet substreams

  void ReadSheet(const SheetEntry& entry, std::size_t& budget) {
    if (entry.offset >= stream_.size())
      Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                       "\" lies beyond the end of the workbook stream");
    biff::RecordStream records(stream_.data(), stream_.size(), entry.offset);
    const Record bof = NextRecord(records, "a sheet");
    if (bof.type != rt::kBof)
      Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                       "\" does not start with a BOF record");
    try {
      const std::uint16_t kind = U16At(bof, 2);
      if (kind == 0x0020 || kind == 0x0040) return;  // a chart or macro sheet listed as a worksheet
      if (kind != 0x0010)
        Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                         "\" does not start with a worksheet's BOF record");
    } catch (const biff::Truncated&) {
      FailRecord(bof);
    }
    model::Sheet sheet;
    sheet.name = entry.name;
    sheet.nameUtf8 = platform::ToUtf8(entry.name);
    bool dialog = false;
    pendingString_ = kNone;
    order_ = 0;
    int depth = 1;
    while (depth > 0) {
      if (records.AtEnd())
        Fail(ReadErrorKind::Corrupt, "the workbook is truncated: the sheet \"" + sheet.nameUtf8 + "\" has no end");
      const Record record = NextRecord(records, "a sheet");
      if (record.size + 4 > budget)
        Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its sheets overlap in the workbook stream");
      budget -= record.size + 4;
      if (record.type == rt::kBof) {
        ++depth;  // an embedded chart's substream
        continue;
      }
      if (record.type == rt::kEof) {
        --depth;
        continue;
      }
      if (depth != 1) continue;
      try {
        if (record.type == rt::kWsBool) {
          dialog = (U8At(record, 0) & 0x10) != 0;
        } else if (!namesOnly_) {
          ReadSheetRecord(sheet, record, records);
        }
      } catch (const biff::Truncated&) {
        FailRecord(record);
      }
    }
    if (dialog) return;
    book_->sheets.push_back(std::move(sheet));
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  model::Cell& AddCell(model::Sheet& sheet, std::uint16_t row, std::uint16_t column, std::uint16_t xf,
                       model::StoredKind kind) {
    model::PendingCell pending;
    pending.row = row + 1;
    pending.order = order_++;
    pending.cell.column = static_cast<std::uint16_t>(column + 1);
    pending.cell.xf = xf;
    pending.cell.kind = kind;
    sheet.pending.push_back(pending);
    return sheet.pending.back().cell;
  }

  void AddNumber(model::Sheet& sheet, std::uint16_t row, std::uint16_t column, std::uint16_t xf, double value,
                 bool formula) {
    if (column >= kMaxColumns) return;
    if (std::isfinite(value)) {
      model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Number);
      cell.number = value;
      cell.formula = formula;
    } else {
      model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Error);
      cell.code = kErrorNum;
      cell.formula = formula;
    }
  }

  std::uint32_t EmptyString() {
    if (emptyString_ == kNone) emptyString_ = book_->AddString(u"", {});
    return static_cast<std::uint32_t>(emptyString_);
  }

  void ReadSheetRecord(model::Sheet& sheet, const Record& record, biff::RecordStream& records) {
    const bool isCell = record.type == rt::kLabelSst || record.type == rt::kLabel || record.type == rt::kRString ||
                        record.type == rt::kNumber || record.type == rt::kRk || record.type == rt::kMulRk ||
                        record.type == rt::kBlank || record.type == rt::kMulBlank || record.type == rt::kBoolErr ||
                        record.type == rt::kFormula || record.type == rt::kFormulaOldId;
    if (isCell) pendingString_ = kNone;  // a STRING belongs to the formula right before it
    switch (record.type) {
      case rt::kLabelSst: {
        const std::uint16_t column = U16At(record, 2);
        const std::uint32_t index = U32At(record, 6);
        if (index >= sstCount_)
          Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: a cell of the sheet \"" + sheet.nameUtf8 +
                                           "\" refers to shared string " + std::to_string(index) + " of " +
                                           std::to_string(sstCount_));
        if (column >= kMaxColumns) return;
        AddCell(sheet, U16At(record, 0), column, U16At(record, 4), model::StoredKind::Text).text = sstBase_ + index;
        return;
      }
      case rt::kLabel: {
        // Some writers state more characters than the record holds: the text is cut there.
        const std::uint16_t column = U16At(record, 2);
        const std::uint16_t xf = U16At(record, 4);
        std::u16string value;
        biff::ReadShortenedString(record, 6, false, value);
        if (column >= kMaxColumns) return;
        const std::uint32_t index = book_->AddString(value, {});
        AddCell(sheet, U16At(record, 0), column, xf, model::StoredKind::Text).text = index;
        return;
      }
      case rt::kRString: {
        const std::uint16_t column = U16At(record, 2);
        if (record.size < 6) throw biff::Truncated();
        Record text = record;
        text.data += 6;
        text.size -= 6;
        RecordReader reader(text);
        std::u16string value;
        biff::ReadUnicodeString(reader, false, value, nullptr);
        std::vector<model::Run> runs;
        if (!reader.AtEnd()) {
          const std::uint16_t count = reader.U16();
          if (static_cast<std::size_t>(count) * 4 > reader.Remaining()) throw biff::Truncated();
          for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint16_t start = reader.U16();
            runs.push_back({start, reader.U16()});
          }
        }
        if (column >= kMaxColumns) return;
        const std::uint32_t index = book_->AddString(value, runs);
        AddCell(sheet, U16At(record, 0), column, U16At(record, 4), model::StoredKind::Text).text = index;
        return;
      }
      case rt::kNumber:
        AddNumber(sheet, U16At(record, 0), U16At(record, 2), U16At(record, 4), biff::F64At(record, 6), false);
        return;
      case rt::kRk:
        AddNumber(sheet, U16At(record, 0), U16At(record, 2), U16At(record, 4), DecodeRk(U32At(record, 6)), false);
        return;
      case rt::kMulRk: {
        const std::uint16_t row = U16At(record, 0);
        const std::uint16_t first = U16At(record, 2);
        const std::size_t count = record.size >= 6 ? (record.size - 6) / 6 : 0;
        if (count == 0) throw biff::Truncated();
        for (std::size_t i = 0; i < count && first + i < kMaxColumns; ++i)
          AddNumber(sheet, row, static_cast<std::uint16_t>(first + i), U16At(record, 4 + 6 * i),
                    DecodeRk(U32At(record, 6 + 6 * i)), false);
        return;
      }
      case rt::kBlank: {
        const std::uint16_t column = U16At(record, 2);
        const std::uint16_t xf = U16At(record, 4);
        if (column < kMaxColumns) AddCell(sheet, U16At(record, 0), column, xf, model::StoredKind::Blank);
        return;
      }
      case rt::kMulBlank: {
        const std::uint16_t row = U16At(record, 0);
        const std::uint16_t first = U16At(record, 2);
        const std::size_t count = record.size >= 6 ? (record.size - 6) / 2 : 0;
        if (count == 0) throw biff::Truncated();
        for (std::size_t i = 0; i < count && first + i < kMaxColumns; ++i)
          AddCell(sheet, row, static_cast<std::uint16_t>(first + i), U16At(record, 4 + 2 * i), model::StoredKind::Blank);
        return;
      }
      case rt::kBoolErr: {
        const std::uint16_t column = U16At(record, 2);
        const std::uint8_t value = U8At(record, 6);
        const bool error = U8At(record, 7) != 0;
        if (column >= kMaxColumns) return;
        AddCell(sheet, U16At(record, 0), column, U16At(record, 4),
                error ? model::StoredKind::Error : model::StoredKind::Boolean)
            .code = error ? value : (value != 0 ? 1 : 0);
        return;
      }
      case rt::kFormula:
      case rt::kFormulaOldId: ReadFormula(sheet, record); return;
      case rt::kString: {
        const std::vector<Record> continues = records.TakeContinues();
        if (pendingString_ == kNone) return;
        Record text = record;
        RecordReader reader(text, continues);
        std::u16string value;
        biff::ReadUnicodeString(reader, false, value, nullptr);
        sheet.pending[pendingString_].cell.text = book_->AddString(value, {});
        pendingString_ = kNone;
        return;
      }
      case rt::kRow: ReadRow(sheet, record); return;
      case rt::kColInfo: {
        const std::uint16_t first = U16At(record, 0);
        const std::uint16_t last = U16At(record, 2);
        const std::uint16_t width = U16At(record, 4);
        const std::uint16_t xf = U16At(record, 6);
        const bool hidden = (U16At(record, 8) & 0x0001) != 0;
        for (std::uint32_t c = first; c <= last && c < kMaxColumns; ++c) {
          model::ColumnEntry& column = sheet.columns[c + 1];
          column.hasInfo = true;
          column.width256 = width;
          column.xf = xf;
          column.hidden = hidden;
        }
        return;
      }
      case rt::kDefaultRowHeight:
        sheet.defaultRowsHidden = (U16At(record, 0) & 0x0002) != 0;
        sheet.defaultRowHeightTwips = U16At(record, 2) & 0x7FFF;
        return;
      case rt::kDefColWidth: sheet.defaultColumnWidth = U16At(record, 0); return;
      case rt::kStandardWidth: sheet.standardWidth256 = U16At(record, 0); return;
      case rt::kMergedCells: {
        const std::uint16_t count = U16At(record, 0);
        if (2 + 8 * static_cast<std::size_t>(count) > record.size) throw biff::Truncated();
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t at = 2 + 8 * i;
          sheet.merges.push_back({U16At(record, at) + 1, U16At(record, at + 4) + 1, U16At(record, at + 2) + 1,
                                  U16At(record, at + 6) + 1});
        }
        return;
      }
      case rt::kProtect: sheet.isProtected = U16At(record, 0) != 0; return;
      default: return;
    }
  }

  void ReadFormula(model::Sheet& sheet, const Record& record) {
    const std::uint16_t row = U16At(record, 0);
    const std::uint16_t column = U16At(record, 2);
    const std::uint16_t xf = U16At(record, 4);
    if (record.size < 14) throw biff::Truncated();
    if (column >= kMaxColumns) return;
    const std::uint8_t* result = record.data + 6;
    if (result[6] == 0xFF && result[7] == 0xFF) {
      switch (result[0]) {
        case 0: {  // text, in the STRING record that follows
          model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Text);
          cell.text = EmptyString();
          cell.formula = true;
          pendingString_ = sheet.pending.size() - 1;
          return;
        }
        case 1: {
          model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Boolean);
          cell.code = result[2] != 0 ? 1 : 0;
          cell.formula = true;
          return;
        }
        case 2: {
          model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Error);
          cell.code = result[2];
          cell.formula = true;
          return;
        }
        default: {  // 3: the empty text
          model::Cell& cell = AddCell(sheet, row, column, xf, model::StoredKind::Text);
          cell.text = EmptyString();
          cell.formula = true;
          return;
        }
      }
    }
    AddNumber(sheet, row, column, xf, biff::F64At(record, 6), true);
  }

  void ReadRow(model::Sheet& sheet, const Record& record) {
    model::RowRecord row;
    row.row = U16At(record, 0) + 1;
    row.heightTwips = U16At(record, 6) & 0x7FFF;
    const std::uint32_t flags = U32At(record, 12);
    row.hidden = (flags & 0x20) != 0;
    row.hasFormat = (flags & 0x80) != 0;
    row.xf = static_cast<std::uint16_t>((flags >> 16) & 0x0FFF);
    sheet.rowRecords.push_back(row);
  }

  const std::vector<std::uint8_t>& stream_;
  bool namesOnly_;
  std::unique_ptr<model::Workbook> book_;
  std::vector<SheetEntry> sheets_;
  bool sstRead_ = false;
  std::uint32_t sstBase_ = 0;
  std::uint32_t sstCount_ = 0;
  std::size_t pendingString_ = kNone;
  std::size_t emptyString_ = kNone;
  std::uint32_t order_ = 0;
};

}  // namespace

std::unique_ptr<model::Workbook> ReadBiffWorkbook(const std::vector<std::uint8_t>& stream, bool namesOnly) {
  return Reader(stream, namesOnly).Read();
}

}  // namespace gridwright::host
