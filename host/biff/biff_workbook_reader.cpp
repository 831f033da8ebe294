/*
 * Walks the records of a workbook stream and builds the model from them. The first BOF record
 * settles the version and the layout: either one sheet that fills the stream, or globals that list
 * the sheets and their offsets. The globals come first because the BookContext they fill is what
 * the sheets are then found and read with. Decryption rewrites the shared stream buffer as soon as
 * a FILEPASS record turns up, before the next record is read. Truncated exceptions from the record
 * parsers are turned into WorkbookReadError here.
 */
#include "host/biff/biff_workbook_reader.h"

#include <cstdio>
#include <set>
#include <string>

#include "host/biff/biff_decryption.h"
#include "host/biff/biff_globals.h"
#include "host/biff/biff_sheet.h"
#include "host/workbook.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

using biff::BiffVersion;
using biff::Record;
using biff::U16At;
namespace rt = biff::rt;

// Values of the 16-bit word at byte 2 of a BOF record, which tells what kind of substream it
// opens.
constexpr std::uint16_t kGlobalsSubstream = 0x0005, kWorksheetSubstream = 0x0010, kChartSubstream = 0x0020,
                        kMacroSubstream = 0x0040, kWorkspaceSubstream = 0x0100;

[[noreturn]] void Fail(ReadErrorKind kind, const std::string& message) { throw WorkbookReadError(kind, message); }

// Pads to four digits, so 0x0A is shown as 0x000A.
std::string Hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", value);
  return buffer;
}

// Reports a record that is complete in the stream but too short for its own fields; NextRecord
// covers a stream that ends inside a record.
[[noreturn]] void FailRecord(const Record& record) {
  Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: record " + Hex(record.type) + " at byte " +
                                   std::to_string(record.offset) + " of the workbook stream is shorter than its contents");
}

BiffVersion VersionOf(const Record& bof) {
  switch (bof.type) {
    case rt::kBof2: return BiffVersion::Biff2;
    case rt::kBof3: return BiffVersion::Biff3;
    case rt::kBof4: return BiffVersion::Biff4;
    // BIFF5 and BIFF8 share this record type and differ in the version word. The size test keeps
    // Truncated from escaping, as Read calls this outside its try block; a BOF too short for the
    // word counts as BIFF5 and fails when Read wants its second word.
    case rt::kBof: return bof.size >= 2 && U16At(bof, 0) == 0x0600 ? BiffVersion::Biff8 : BiffVersion::Biff5;
    default: Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its stream does not start with a BOF record");
  }
}

class Reader {
 public:
  // Keeps references to the stream and the options, so both must outlive the Reader.
  Reader(std::vector<std::uint8_t>& stream, const BiffReadOptions& options)
      : stream_(stream), options_(options), book_(std::make_unique<model::Workbook>()) {}

  std::unique_ptr<model::Workbook> Read() {
    biff::RecordStream records(stream_.data(), stream_.size());
    if (records.AtEnd()) Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its stream is empty");
    const Record bof = NextRecord(records, "the workbook globals");
    const BiffVersion version = VersionOf(bof);
    // Later BOF records are recognised by this type, both at the start of a sheet and nested
    // inside one.
    bofType_ = bof.type;
    biff::BookContext context(*book_, version);
    std::uint16_t substream = 0;
    try {
      substream = U16At(bof, 2);
    } catch (const biff::Truncated&) {
      FailRecord(bof);
    }
    // Before BIFF5 only the workspace kind holds several sheets: a BIFF4 stream opening with
    // 0x0100 is a workbook, one opening with 0x0010 is a single sheet.
    const bool workbook = version >= BiffVersion::Biff5 || substream == kWorkspaceSubstream;
    if (!workbook) {
      ReadSingleSheet(context, records);
    } else {
      if (version >= BiffVersion::Biff5 && substream != kGlobalsSubstream)
        Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: it does not start with its globals");
      ReadGlobals(context, records);
      // One allowance is shared by all the sheets, so entries that point at the same bytes cannot
      // make the reading grow far beyond the stream's size.
      std::size_t budget = stream_.size();  // substreams of a sound file never overlap
      std::set<std::u16string> names;
      for (const biff::SheetEntry& entry : context.sheets) {
        if (entry.type != 0) continue;  // macro sheets, charts and VB modules are not worksheets
        // The first entry of a name wins, compared exactly, so "Data" and "data" are both read.
        // Entries dropped by the type test above do not use up a name.
        if (!names.insert(entry.name).second) continue;  // each name once
        ReadSheet(context, entry, budget);
      }
    }
    // The default cell format of every workbook (Excel 2.x keeps its formats in the cells).
    book_->defaultXf = version != BiffVersion::Biff2 && book_->xfs.size() > 15 ? 15 : 0;
    // Leaves book_ empty, so a Reader can be used for one Read only.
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

  void Decrypt(const biff::BookContext& context, const Record& filePass) {
    // Gives the decryption a source to refer to when the options name none.
    static const PasswordSource kNoPasswords;
    // Works on the buffer the current RecordStream was made from, so the buffer must stay where it
    // is while records are being read.
    biff::DecryptAfterFilePass(stream_, filePass.offset, context.version,
                               options_.passwords != nullptr ? *options_.passwords : kNoPasswords);
  }

  void ReadGlobals(biff::BookContext& context, biff::RecordStream& records) {
    while (true) {
      if (records.AtEnd()) Fail(ReadErrorKind::Corrupt, "the workbook is truncated: the globals have no end");
      const Record record = NextRecord(records, "the workbook globals");
      if (record.type == rt::kEof) return;
      if (record.type == rt::kFilePass) {
        // Handled ahead of the other records, since whatever follows in the stream is unreadable
        // until this is done.
        Decrypt(context, record);
        continue;
      }
      try {
        biff::ReadGlobalsRecord(context, record, records);
      } catch (const biff::Truncated&) {
        FailRecord(record);
      }
    }
  }

  // Excel 2.x to 4.0: one worksheet, its formatting records among its cells.
  void ReadSingleSheet(biff::BookContext& context, biff::RecordStream& records) {
    model::Sheet sheet;
    sheet.name = options_.singleSheetName;
    sheet.nameUtf8 = platform::ToUtf8(sheet.name);
    // Read has already taken the sheet's BOF from `records`, which stands at the record after it.
    // The null budget also lets a FILEPASS among the sheet's records be acted on.
    ReadSheetRecords(context, records, sheet, true, nullptr);
    book_->sheets.push_back(std::move(sheet));
  }

  void ReadSheet(biff::BookContext& context, const biff::SheetEntry& entry, std::size_t& budget) {
    if (entry.offset >= stream_.size())
      Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                       "\" lies beyond the end of the workbook stream");
    biff::RecordStream records(stream_.data(), stream_.size(), entry.offset);
    const Record bof = NextRecord(records, "a sheet");
    // A sheet has to open with the same BOF type as the workbook, as its records are read by the
    // version taken from that one.
    if (bof.type != bofType_)
      Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                       "\" does not start with a BOF record");
    try {
      const std::uint16_t kind = U16At(bof, 2);
      if (kind == kChartSubstream || kind == kMacroSubstream) return;  // a chart or macro sheet listed as a worksheet
      if (kind != kWorksheetSubstream)
        Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: the sheet \"" + platform::ToUtf8(entry.name) +
                                         "\" does not start with a worksheet's BOF record");
    } catch (const biff::Truncated&) {
      FailRecord(bof);
    }
    // The sheets of an Excel 4.0 workbook each bring their own formatting records.
    const bool ownFormatting = context.version < BiffVersion::Biff5;
    context.rebaseFormatting = ownFormatting;
    model::Sheet sheet;
    sheet.name = entry.name;
    sheet.nameUtf8 = platform::ToUtf8(entry.name);
    const bool dialog = ReadSheetRecords(context, records, sheet, ownFormatting, &budget);
    // Clears the bases so that nothing one sheet's formatting records set in them carries over to
    // the next sheet.
    context.xfBase = context.fontBase = context.formatBase = 0;
    if (dialog) return;
    book_->sheets.push_back(std::move(sheet));
  }

  // The records of a sheet up to its EOF, an embedded chart's substream passed over. With
  // `ownFormatting` the sheet's fonts, formats and XFs come among them; without a `budget`
  // the sheet is the whole file (Excel 2.x-4.0), which may be encrypted. Returns whether it
  // is a dialog sheet (no worksheet).
  bool ReadSheetRecords(biff::BookContext& context, biff::RecordStream& records, model::Sheet& sheet,
                        bool ownFormatting, std::size_t* budget) {
    biff::SheetReader reader(context, sheet);
    bool dialog = false;
    // The caller has consumed the sheet's own BOF, so the count starts inside it. A chart's BOF
    // raises it to 2, the chart's EOF brings it back to 1, and the sheet's EOF ends the loop at 0.
    int depth = 1;
    while (depth > 0) {
      if (records.AtEnd())
        Fail(ReadErrorKind::Corrupt, "the workbook is truncated: the sheet \"" + sheet.nameUtf8 + "\" has no end");
      const Record record = NextRecord(records, "a sheet");
      if (budget != nullptr) {
        // Each record costs its contents plus a four-byte header, nested chart records included.
        // Comparing before subtracting keeps the unsigned budget from wrapping: with 10 left, a
        // record of 8 bytes costs 12 and fails.
        if (record.size + 4 > *budget)
          Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its sheets overlap in the workbook stream");
        *budget -= record.size + 4;
      }
      if (record.type == bofType_) {
        ++depth;  // an embedded chart's substream
        continue;
      }
      if (record.type == rt::kEof) {
        --depth;
        continue;
      }
      if (depth != 1) continue;
      // In a workbook with globals the FILEPASS record belongs to them, so it is acted on here
      // only when the sheet is the whole stream.
      if (record.type == rt::kFilePass && budget == nullptr) {
        Decrypt(context, record);
        continue;
      }
      try {
        if (record.type == rt::kWsBool) {
          // Looked at before the namesOnly test, so that a reading of names alone leaves out
          // dialog sheets too.
          dialog = (biff::U8At(record, 0) & 0x10) != 0;
        } else if (ownFormatting && biff::ReadGlobalsRecord(context, record, records)) {
          // A true result means the record was a formatting record and has been dealt with; the
          // rest fall through to the cell reader.
          continue;
        } else if (!options_.namesOnly) {
          reader.Read(record, records);
        }
      } catch (const biff::Truncated&) {
        FailRecord(record);
      }
    }
    return dialog;
  }

  // The caller's own buffer, which decryption changes.
  std::vector<std::uint8_t>& stream_;
  const BiffReadOptions& options_;
  std::unique_ptr<model::Workbook> book_;
  std::uint16_t bofType_ = rt::kBof;
};

}  // namespace

std::unique_ptr<model::Workbook> ReadBiffWorkbook(std::vector<std::uint8_t>& stream, const BiffReadOptions& options) {
  return Reader(stream, options).Read();
}

}  // namespace gridwright::host
