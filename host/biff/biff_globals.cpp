/*
 * Takes workbook-wide records one at a time and files what they hold in the shared context and its
 * workbook. The dispatcher returns true when it has dealt with a record, even if it stored
 * nothing, and false when the record is left to the caller. Order matters: the code page must come
 * before the byte strings it applies to, and a font's colour after its font. When a sheet brings
 * its own formatting tables, base numbers noted at its first formatting record shift its local
 * numbers to their places in the joint tables.
 */
#include "host/biff/biff_globals.h"

#include "host/biff/biff_formatting.h"

namespace gridwright::host::biff {
namespace {

// The entry is added only once it is fully read, so a record that throws leaves no half-filled
// sheet behind.
void ReadBoundSheet(BookContext& context, const Record& record) {
  SheetEntry entry;
  entry.offset = U32At(record, 0);
  entry.type = U8At(record, 5);
  if (context.version == BiffVersion::Biff8)
    ReadShortenedString(record, 6, true, entry.name);
  else
    ReadByteString(record, 6, 1, context.codePage, entry.name);
  context.sheets.push_back(std::move(entry));
}

void ReadSst(BookContext& context, const Record& record, const std::vector<Record>& continues) {
  // Only the first table counts. A second one would move the base that string indexes are resolved
  // from.
  if (context.sstRead) return;
  context.sstRead = true;
  RecordReader reader(record, continues);
  reader.U32();  // total references
  const std::uint32_t unique = reader.U32();
  model::Workbook& book = context.book;
  // Other strings may already be in the workbook, so the table's string 0 need not be the
  // workbook's string 0.
  context.sstBase = static_cast<std::uint32_t>(book.strings.size());
  std::u16string text;
  std::vector<RunEntry> runs;
  std::vector<model::Run> modelRuns;
  // The stated count is not to be trusted either way: some writers state more strings than
  // they store, some state none at all. The table ends with its bytes; past the stated
  // count a string cut short ends it quietly.
  for (std::uint32_t i = 0; !reader.AtEnd(); ++i) {
    try {
      ReadUnicodeString(reader, false, text, &runs);
    } catch (const Truncated&) {
      if (i < unique) throw;
      break;
    }
    // The list is reused from string to string; without this, one string's runs would carry over
    // to the next.
    modelRuns.clear();
    for (const RunEntry& run : runs) modelRuns.push_back({run.start, run.font});
    book.AddString(text, modelRuns);
    ++context.sstCount;
  }
}

// A BIFF4 workbook's sheet starts its own formatting tables at its first formatting record.
void StartSheetFormatting(BookContext& context) {
  // The flag works once, so later formatting records of the same sheet keep the same bases. The
  // call must come before the record is stored, or the bases would be one too high.
  if (!context.rebaseFormatting) return;
  context.rebaseFormatting = false;
  context.xfBase = static_cast<std::uint16_t>(context.book.xfs.size());
  context.fontBase = static_cast<std::uint16_t>(context.book.fonts.size());
  context.formatBase = context.formatOrdinal;
}

// The model's BIFF font number of a sheet's own font number `local`.
std::uint16_t FontFromSheet(const BookContext& context, std::uint16_t local) {
  // BIFF font numbers skip 4, so from 5 on a number is one more than the font's index. The local
  // number is turned into an index, moved by the base, and turned back: with base 6, local 5 is
  // index 4, then 10, and becomes font number 11.
  if (context.fontBase == 0) return local;
  const std::uint32_t model = context.fontBase + (local < 4 ? local : local - 1u);
  return static_cast<std::uint16_t>(model < 4 ? model : model + 1);
}

}  // namespace

std::uint32_t BookContext::EmptyString() {
  // The empty string is added on first need, and its index is kept for later calls.
  if (emptyString == kNone) emptyString = book.AddString(u"", {});
  return static_cast<std::uint32_t>(emptyString);
}

bool ReadGlobalsRecord(BookContext& context, const Record& record, RecordStream& records) {
  model::Workbook& book = context.book;
  if (context.version >= BiffVersion::Biff5 && IsBeforeBiff5Only(record.type)) return false;
  switch (record.type) {
    case rt::kFont:
    case rt::kFont3:
      StartSheetFormatting(context);
      // Fonts past the limit are dropped, which keeps the table's size within the 16 bits of the
      // base.
      if (book.fonts.size() < 0xFFFF) book.fonts.push_back(ReadFont(record, context.version, context.codePage));
      return true;
    case rt::kFontColor2:
      // This completes the font read last, so it must run before another font is added.
      if (!book.fonts.empty()) book.fonts.back().colorIndex = U16At(record, 0);
      return true;
    case rt::kXf2:
    case rt::kXf3:
    case rt::kXf4:
    case rt::kXf: {
      StartSheetFormatting(context);
      context.hasXfRecords = true;
      if (book.xfs.size() >= 0xFFFF) return true;
      model::Xf xf = ReadXf(record, context.version);
      xf.fontBiff = FontFromSheet(context, xf.fontBiff);
      // Before BIFF5 formats are numbered by order, so a sheet's format 2 with base 21 is number
      // 23.
      if (context.version < BiffVersion::Biff5) xf.formatId = static_cast<std::uint16_t>(xf.formatId + context.formatBase);
      book.xfs.push_back(xf);
      return true;
    }
    case rt::kFormat2:
    case rt::kFormat:
      StartSheetFormatting(context);
      book.formatRecords.push_back(ReadFormat(record, context.version, context.codePage, context.formatOrdinal++));
      return true;
    case rt::kPalette: ReadPalette(record, book); return true;
    case rt::kDateMode: book.date1904 = U16At(record, 0) != 0; return true;
    case rt::kCodePage:
      if (HasByteStrings(context.version)) context.codePage.SetCodePage(U16At(record, 0));
      return true;
    case rt::kBoundSheet:
    case rt::kBundleSheet: ReadBoundSheet(context, record); return true;
    case rt::kSst:
      // The CONTINUE records are taken from the stream here because a long table runs on into
      // them.
      if (context.version == BiffVersion::Biff8) ReadSst(context, record, records.TakeContinues());
      return true;
    default: return false;
  }
}

}  // namespace gridwright::host::biff
