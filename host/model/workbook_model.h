// The in-memory model of a workbook, filled by the file reader or by WorkbookBuilder and then
// indexed once by FinalizeWorkbook. Numbering inside the model is the stored one, 1-based.
//
// Memory grows with the records stored: cells are kept per row in one flat vector sorted by
// (row, column); texts live in one UTF-16 pool; cell formats are decoded once into `Xf`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::host::model {

enum class StoredKind : std::uint8_t { Blank, Number, Text, Boolean, Error };

struct Cell {
  union {
    double number;       // Number
    std::uint32_t text;  // Text: index into Workbook::strings
  };
  std::uint16_t column = 0;  // 1 ... 256
  std::uint16_t xf = 0;      // index into Workbook::xfs (checked when finalized)
  StoredKind kind = StoredKind::Blank;
  std::uint8_t code = 0;     // Boolean 0/1, Error code
  bool formula = false;
  Cell() : number(0) {}
};

// A cell while the sheet is filled, before sorting.
struct PendingCell {
  std::int32_t row = 0;
  std::uint32_t order = 0;  // arrival, so that a later record for the same cell wins
  Cell cell;
};

struct StringEntry {
  std::uint32_t offset = 0;  // into Workbook::characters
  std::uint32_t length = 0;
  std::uint32_t firstRun = 0;  // into Workbook::runs
  std::uint32_t runCount = 0;
};

// A formatting run: from UTF-16 position `start` on, model font `font` (kCellFont: the
// cell format's own font, as for a package's run without properties).
inline constexpr std::uint16_t kCellFont = 0xFFFF;
struct Run {
  std::uint16_t start = 0;
  std::uint16_t font = 0;
};

struct RowEntry {
  std::int32_t row = 0;
  std::uint32_t firstCell = 0;
  std::uint32_t cellCount = 0;
  std::uint16_t heightTwips = 0;
  std::uint16_t xf = 0;
  bool hasRecord = false;
  bool hidden = false;
  bool hasFormat = false;
};

struct RowRecord {
  std::int32_t row = 0;
  std::uint16_t heightTwips = 0;
  std::uint16_t xf = 0;
  bool hidden = false;
  bool hasFormat = false;
};

struct ColumnEntry {
  std::uint16_t width256 = 0;
  std::uint16_t xf = 0;
  bool hasInfo = false;
  bool hidden = false;
  bool hasWidth = true;  // false: the column has the sheet's default width (a package's <col> without width)
};

struct Font {
  std::u16string name;
  std::string nameUtf8;  // the answer's name views it (finalized)
  bool bold = false;
  bool italic = false;
  std::uint16_t heightTwips = 220;
  std::uint16_t colorIndex = 0x7FFF;
  std::uint16_t escapement = 0;
  std::uint8_t underline = 0;
  // A colour already resolved by the reader (a package's rgb, theme or tinted colour): it
  // replaces colorIndex's palette look-up.
  bool hasRgb = false;
  std::uint32_t rgb = 0;  // 0xRRGGBB
  CharacterFont answer;  // resolved through the palette when finalized
};

// The fill of a cell format as a .xls file stores it: the pattern code (0 none, 1 solid,
// 2-18 the patterns) and its two colour indexes into the palette (64 the system's window
// text colour, 65 its window background).
struct XfFill {
  std::uint8_t pattern = 0;
  std::uint8_t foreIndex = 64;
  std::uint8_t backIndex = 65;
};

// A cell format, decoded.
struct Xf {
  std::uint16_t fontBiff = 0;    // as stored
  std::uint16_t formatId = 0;    // as stored
  std::uint16_t font = 0;        // model font index (finalized)
  std::uint16_t format = 0;      // index into Workbook::formats (finalized)
  std::uint8_t horizontal = 0;
  std::uint8_t vertical = 2;
  std::uint8_t rotation = 0;
  bool wrap = false;         // 折り返して全体を表示
  std::uint8_t indent = 0;   // indent level 0 ... 15
  bool shrink = false;       // 縮小して全体を表示
  std::uint8_t left = 0, right = 0, top = 0, bottom = 0, diagonal = 0;
  bool diagonalDown = false;
  bool diagonalUp = false;
  XfFill fill;            // as stored (.xls)
  CellInterior interior;  // resolved through the palette when finalized, unless fill.pattern is 0
};

struct NumberFormat {
  std::string local;  // UTF-8, Japanese local notation
  bool isDate = false;
};

struct MergeRange {
  std::int32_t firstRow, firstColumn, lastRow, lastColumn;
};

struct Sheet {
  std::u16string name;
  std::string nameUtf8;
  std::vector<PendingCell> pending;  // emptied when finalized
  std::vector<RowRecord> rowRecords;  // emptied when finalized
  std::vector<Cell> cells;
  std::vector<RowEntry> rows;  // sorted by row
  // Index 1 ... the last column described (index 0 unused): columns past the end have no
  // column information, so the vector grows with what the file describes, not with the grid.
  std::vector<ColumnEntry> columns;
  std::vector<MergeRange> merges;
  // Stored rows holding a value or formula, per stored column up to the last such column
  // (for End up).
  std::vector<std::vector<std::int32_t>> contentRows;
  std::uint16_t defaultRowHeightTwips = 255;
  bool defaultRowsHidden = false;
  std::int32_t standardWidth256 = -1;  // -1: no STANDARDWIDTH record
  std::int32_t defaultColumnWidth = 8;
  bool isProtected = false;

  // The column information of stored column `column`, null when it has none.
  const ColumnEntry* ColumnInfo(std::int32_t column) const {
    return column >= 1 && static_cast<std::size_t>(column) < columns.size() && columns[static_cast<std::size_t>(column)].hasInfo
               ? &columns[static_cast<std::size_t>(column)]
               : nullptr;
  }
  // The entry of `column` for writing (1 ... the sheet's column limit), grown on demand.
  ColumnEntry& ColumnToFill(std::int32_t column);
};

struct Workbook {
  SheetLimits limits = kBiffSheetLimits;  // the grid size of the file's format
  // BIFF font numbers skip 4 (model index = BIFF index - 1 above 4); a package's font ids
  // are model indexes as they are.
  bool biffFontNumbering = true;
  std::vector<Font> fonts;  // in record order
  std::vector<Xf> xfs;
  std::uint16_t defaultXf = 0;
  std::vector<std::pair<std::uint16_t, std::u16string>> formatRecords;  // FORMAT records as stored
  std::vector<NumberFormat> formats;  // finalized
  std::array<std::uint32_t, 64> palette{};  // 0xRRGGBB
  bool date1904 = false;
  std::u16string characters;
  std::vector<StringEntry> strings;
  std::vector<Run> runs;
  std::vector<Sheet> sheets;
  int maxDigitWidth = 8;  // finalized

  Workbook();
  std::uint32_t AddString(std::u16string_view text, const std::vector<Run>& textRuns);
  // A stored font number (BIFF's 4 does not exist) to model index; out of range gives the
  // default font, kCellFont stays.
  std::uint16_t FontFromBiff(std::uint32_t biffIndex) const;
};

// Resolves fonts, formats and palette colours, sorts the cells of every sheet into rows and
// builds the lookup indexes. Called once after filling.
void FinalizeWorkbook(Workbook& book);

}  // namespace gridwright::host::model
