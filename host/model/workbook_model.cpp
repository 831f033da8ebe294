/*
 * Turns a filled workbook model into one that can be queried. FinalizeWorkbook first resolves what
 * the whole workbook shares (fonts, number formats, interiors), then cleans the merges and indexes
 * the cells of each sheet. The order matters: font numbers are checked against a font list that
 * ResolveFonts may have to start, and IndexCells needs the non-empty xfs and valid defaultXf that
 * ResolveFormats leaves behind. Indexing uses up the pending cells and row records, so a second
 * run would leave the sheets without cells.
 */
#include "host/model/workbook_model.h"

#include <algorithm>
#include <limits>
#include <map>

#include "host/model/cell_interior.h"
#include "host/model/column_width.h"
#include "host/model/number_formats.h"
#include "host/model/palette.h"
#include "platform/cp932.h"

namespace gridwright::host::model {
namespace {

// Code 0 and codes not listed both count as no underline.
std::int32_t UnderlineConstant(std::uint8_t underline) {
  switch (underline) {
    case 1: return 2;
    case 2: return -4119;
    case 0x21: return 4;
    case 0x22: return 5;
    default: return -4142;
  }
}

void ResolveFonts(Workbook& book) {
  // The code below reads fonts.front(), and font index 0 is the fallback everywhere, so there must
  // be at least one font.
  if (book.fonts.empty()) {
    Font font;
    font.name = u"ＭＳ Ｐゴシック";
    book.fonts.push_back(font);
  }
  // A font of height 0 (a damaged or crafted file) has the workbook's default size: a text
  // height of 0 would make AutoCAD take the command's next word for the height.
  if (book.fonts.front().heightTwips == 0) book.fonts.front().heightTwips = Font{}.heightTwips;
  for (Font& font : book.fonts) {
    if (font.heightTwips == 0) font.heightTwips = book.fonts.front().heightTwips;
    // Twips are twentieths of a point: 220 gives 11.
    font.answer.size = static_cast<float>(font.heightTwips) / 20.0f;
    font.answer.color = font.hasRgb ? RgbColorNumber(font.rgb) : PaletteColorNumber(book.palette, font.colorIndex);
    font.answer.superscript = font.escapement == 1;
    font.answer.subscript = font.escapement == 2;
    font.answer.underline = UnderlineConstant(font.underline);
    font.answer.bold = font.bold;
    font.answer.italic = font.italic;
    // Has to be set before answer.name, which only views this string. Adding fonts or changing
    // nameUtf8 later would leave the view dangling.
    font.nameUtf8 = platform::ToUtf8(font.name);
    font.answer.name = font.nameUtf8;  // the fonts stay where they are from here on
  }
  const Font& first = book.fonts.front();
  book.maxDigitWidth = MaxDigitWidth(first.name, first.heightTwips / 20.0);
}

void ResolveFormats(Workbook& book) {
  // Guarantees that index 0 exists, the fallback for every cell, row or column whose format index
  // is out of range.
  if (book.xfs.empty()) book.xfs.push_back(Xf{});
  if (book.defaultXf >= book.xfs.size()) book.defaultXf = 0;
  // Views into formatRecords, which must not change while this map is in use.
  std::map<std::uint16_t, std::u16string_view> defined;
  for (const auto& [id, text] : book.formatRecords) defined[id] = text;  // a later record wins
  // Each format number is converted once: a hundred cell formats with number 164 share a single
  // entry in book.formats.
  std::map<std::uint16_t, std::uint16_t> indexOfId;
  for (Xf& xf : book.xfs) {
    // A cell format always has a font of its own: font number 0xFFFF (kCellFont, which only a
    // text run may carry) is a font that does not exist, and gets the default font like any other.
    xf.font = xf.fontBiff == kCellFont ? 0 : book.FontFromBiff(xf.fontBiff);
    auto known = indexOfId.find(xf.formatId);
    if (known == indexOfId.end()) {
      NumberFormat format;
      // A FORMAT record takes precedence over the built-in format of the same number.
      if (auto it = defined.find(xf.formatId); it != defined.end()) {
        format.local = ToLocalNotation(it->second);
        format.isDate = HasDateTimeToken(it->second);
      } else {
        format.local = ToLocalNotation(BuiltInNumberFormat(xf.formatId));
        format.isDate = IsBuiltInDateFormat(xf.formatId);
      }
      book.formats.push_back(std::move(format));
      known = indexOfId.emplace(xf.formatId, static_cast<std::uint16_t>(book.formats.size() - 1)).first;
    }
    xf.format = known->second;
  }
  // Rewritten in place from stored number to model index, so this may run only once: BIFF font 6
  // becomes 5, and a second pass would make it 4.
  for (Run& run : book.runs) run.font = book.FontFromBiff(run.font);
}

// Clipped to the sheet, single cells and areas overlapping an earlier one left out.
void CleanMerges(const SheetLimits& limits, Sheet& sheet) {
  std::vector<MergeRange> kept;
  std::int32_t lastColumn = 0;
  for (MergeRange m : sheet.merges) {
    if (m.firstRow > m.lastRow || m.firstColumn > m.lastColumn) continue;
    m.firstRow = std::max(m.firstRow, 1);
    m.firstColumn = std::max(m.firstColumn, 1);
    m.lastRow = std::min(m.lastRow, limits.rows);
    m.lastColumn = std::min(m.lastColumn, limits.columns);
    // Clipping turns an area wholly outside the grid around: with 65536 rows, rows 70000 to 70010
    // become 70000 to 65536 and are dropped here.
    if (m.firstRow > m.lastRow || m.firstColumn > m.lastColumn) continue;
    if (m.firstRow == m.lastRow && m.firstColumn == m.lastColumn) continue;
    kept.push_back(m);
    lastColumn = std::max(lastColumn, m.lastColumn);
  }
  // Stable, so of two areas with the same top left cell the one stored first is accepted.
  std::stable_sort(kept.begin(), kept.end(), [](const MergeRange& a, const MergeRange& b) {
    return a.firstRow != b.firstRow ? a.firstRow < b.firstRow : a.firstColumn < b.firstColumn;
  });
  // Sorted by first row, so per column the accepted areas also end in order: an overlap can
  // only be with the last one accepted in a column.
  std::vector<std::int32_t> lastRowUsed(static_cast<std::size_t>(lastColumn) + 1, 0);
  std::vector<MergeRange> accepted;
  for (const MergeRange& m : kept) {
    bool overlaps = false;
    // With A1:B2 accepted, columns 1 and 2 hold 2. B2:C3 starts in row 2 and is refused (2 >= 2);
    // B3:C4 starts in row 3 and passes.
    for (std::int32_t c = m.firstColumn; c <= m.lastColumn && !overlaps; ++c)
      overlaps = lastRowUsed[static_cast<std::size_t>(c)] >= m.firstRow;
    if (overlaps) continue;
    for (std::int32_t c = m.firstColumn; c <= m.lastColumn; ++c) lastRowUsed[static_cast<std::size_t>(c)] = m.lastRow;
    accepted.push_back(m);
  }
  sheet.merges = std::move(accepted);
}

// Walks the sorted cells and sorted row records side by side and makes one RowEntry for each row
// found in either. A row's cells are the cellCount entries of sheet.cells from firstCell on.
void IndexCells(const Workbook& book, Sheet& sheet) {
  auto& pending = sheet.pending;
  // With arrival as the last key, the newest of several cells at one position comes last, and the
  // unstable std::sort is sufficient.
  const auto before = [](const PendingCell& a, const PendingCell& b) {
    if (a.row != b.row) return a.row < b.row;
    if (a.cell.column != b.cell.column) return a.cell.column < b.cell.column;
    return a.order < b.order;
  };
  // Writers store cells row by row, mostly in order already.
  if (!std::is_sorted(pending.begin(), pending.end(), before)) std::sort(pending.begin(), pending.end(), before);
  auto& records = sheet.rowRecords;
  // Stable, because records carry no arrival number and the last one stored for a row must stay
  // last.
  std::stable_sort(records.begin(), records.end(),
                   [](const RowRecord& a, const RowRecord& b) { return a.row < b.row; });

  sheet.cells.clear();
  sheet.rows.clear();
  std::uint16_t lastContentColumn = 0;
  for (const PendingCell& cell : pending)
    if (cell.cell.kind != StoredKind::Blank) lastContentColumn = std::max(lastContentColumn, cell.cell.column);
  // Indexed by column number, entry 0 unused; a sheet of blanks gets just that one empty entry.
  sheet.contentRows.assign(static_cast<std::size_t>(lastContentColumn) + 1, {});
  sheet.cells.reserve(pending.size());
  const std::int32_t pastLastRow = std::numeric_limits<std::int32_t>::max();
  std::size_t p = 0, r = 0;
  while (p < pending.size() || r < records.size()) {
    // A list that is used up offers the largest row number, so the other one decides.
    const std::int32_t row = std::min(p < pending.size() ? pending[p].row : pastLastRow,
                                      r < records.size() ? records[r].row : pastLastRow);
    RowEntry entry;
    entry.row = row;
    entry.firstCell = static_cast<std::uint32_t>(sheet.cells.size());
    for (; r < records.size() && records[r].row == row; ++r) {  // the last record of a row wins
      entry.hasRecord = true;
      entry.heightTwips = records[r].heightTwips;
      entry.hidden = records[r].hidden;
      entry.hasFormat = records[r].hasFormat;
      entry.xf = records[r].xf < book.xfs.size() ? records[r].xf : book.defaultXf;
    }
    for (; p < pending.size() && pending[p].row == row; ++p) {
      Cell cell = pending[p].cell;
      if (cell.xf >= book.xfs.size()) cell.xf = book.defaultXf;
      // The comparison with firstCell makes sure that back() belongs to this row. Without it, A2
      // would overwrite A1 when A1 is the last cell of row 1.
      if (!sheet.cells.empty() && sheet.cells.size() > entry.firstCell && sheet.cells.back().column == cell.column) {
        sheet.cells.back() = cell;
      } else {
        sheet.cells.push_back(cell);
      }
    }
    entry.cellCount = static_cast<std::uint32_t>(sheet.cells.size()) - entry.firstCell;
    // Done after duplicates are settled, so a value replaced by a later blank does not count. Rows
    // are visited in rising order, which leaves each column's list sorted.
    for (std::uint32_t i = entry.firstCell; i < entry.firstCell + entry.cellCount; ++i)
      if (sheet.cells[i].kind != StoredKind::Blank) sheet.contentRows[sheet.cells[i].column].push_back(row);
    sheet.rows.push_back(entry);
  }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<PendingCell>().swap(pending);
  std::vector<RowRecord>().swap(records);
  for (ColumnEntry& column : sheet.columns)
    if (column.xf >= book.xfs.size()) column.xf = book.defaultXf;
}

}  // namespace

Workbook::Workbook() : palette(DefaultPalette()) {}

std::uint32_t Workbook::AddString(std::u16string_view text, const std::vector<Run>& textRuns) {
  StringEntry entry;
  // Offset and firstRun are read before anything is appended, so they point at the start of the
  // new text and its runs.
  entry.offset = static_cast<std::uint32_t>(characters.size());
  entry.length = static_cast<std::uint32_t>(text.size());
  entry.firstRun = static_cast<std::uint32_t>(runs.size());
  entry.runCount = static_cast<std::uint32_t>(textRuns.size());
  characters.append(text);
  runs.insert(runs.end(), textRuns.begin(), textRuns.end());
  // Sorts only the runs just added; those of earlier texts must stay where their entries point.
  std::stable_sort(runs.begin() + entry.firstRun, runs.end(),
                   [](const Run& a, const Run& b) { return a.start < b.start; });
  strings.push_back(entry);
  return static_cast<std::uint32_t>(strings.size() - 1);
}

ColumnEntry& Sheet::ColumnToFill(std::int32_t column) {
  // Columns below 1 share entry 1. Filling column 5 first makes six entries, and growing
  // invalidates references returned earlier.
  const auto index = static_cast<std::size_t>(std::max(column, 1));
  if (index >= columns.size()) columns.resize(index + 1);
  return columns[index];
}

std::uint16_t Workbook::FontFromBiff(std::uint32_t biffIndex) const {
  if (biffIndex == kCellFont) return kCellFont;
  if (!biffFontNumbering) return biffIndex < fonts.size() ? static_cast<std::uint16_t>(biffIndex) : 0;
  // Stored 3 stays 3, 4 gives the default font 0, 5 gives 4 and 6 gives 5.
  const std::uint32_t index = biffIndex > 4 ? biffIndex - 1 : (biffIndex == 4 ? 0 : biffIndex);
  return index < fonts.size() ? static_cast<std::uint16_t>(index) : 0;
}

void FinalizeWorkbook(Workbook& book) {
  ResolveFonts(book);
  ResolveFormats(book);
  ResolveInteriors(book);
  for (Sheet& sheet : book.sheets) {
    CleanMerges(book.limits, sheet);
    IndexCells(book, sheet);
  }
}

}  // namespace gridwright::host::model
