// The spreadsheet host operations the conversion stages ask of one worksheet.
//
// Every operation is answered from the in-memory model of the workbook: each is O(1) or
// O(log n) in the cells stored and allocates nothing (texts are views into the model, the
// merge-area address is a fixed buffer). Row and column numbers are 1-based; once the sheet
// has been reshaped for a run they are prepared-sheet numbers (the inserted zero-size row 1
// and column 1 come first).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gridwright::host {

// Sheet limits of the 256-column x 65536-row workbook format (.xls).
inline constexpr std::int32_t kMaxRows = 65536;
inline constexpr std::int32_t kMaxColumns = 256;

// The grid size of a workbook's format: what the reshaping deletes and where the scans start.
struct SheetLimits {
  std::int32_t rows = kMaxRows;
  std::int32_t columns = kMaxColumns;
  friend bool operator==(const SheetLimits&, const SheetLimits&) = default;
};
inline constexpr SheetLimits kBiffSheetLimits{kMaxRows, kMaxColumns};
inline constexpr SheetLimits kPackageSheetLimits{1048576, 16384};

enum class ValueKind : std::uint8_t { Empty, Number, Date, Text, Boolean, Error };

// The `Value` of a cell. A formula answers with its cached result.
struct CellValue {
  ValueKind kind = ValueKind::Empty;
  double number = 0;           // Number and Date (the serial in the workbook's date system); Boolean 0/1
  std::u16string_view text;    // Text only: a view into the model, valid while the workbook lives
  std::uint8_t errorCode = 0;  // Error only: the BIFF error code (0x07 #DIV/0!, 0x2A #N/A, ...)
};

// Thrown where comparing an error value with the empty text fails.
class ErrorValueComparison : public std::runtime_error {
 public:
  ErrorValueComparison() : std::runtime_error("the cell holds an error value") {}
};

// `Value` compared with the empty text: true for an empty cell and for a text (or a formula
// result) of length 0, false for every number, date, truth value and non-empty text.
// Throws ErrorValueComparison for an error value.
bool ValueEqualsEmptyText(const CellValue& value);

// `Characters(k, 1).Font` of a cell.
struct CharacterFont {
  float size = 11;               // points (font height / 20)
  std::int32_t color = 0;        // red + 256 * green + 65536 * blue; automatic and system colours give 0
  bool superscript = false;
  bool subscript = false;
  std::int32_t underline = -4142;  // -4142 none, 2 single, -4119 double, 4 single accounting, 5 double accounting
  bool bold = false;
  bool italic = false;
  std::string_view name = {};  // UTF-8, a view into the model ("ＭＳ Ｐゴシック"); empty when unknown

  // The same answers, the size to the bit (so that fonts the same here are written alike).
  bool SameAs(const CharacterFont& other) const {
    return std::bit_cast<std::uint32_t>(size) == std::bit_cast<std::uint32_t>(other.size) && color == other.color &&
           superscript == other.superscript && subscript == other.subscript && underline == other.underline &&
           bold == other.bold && italic == other.italic && name == other.name;
  }
};

// `Interior` of a cell: its fill as one colour. A solid fill answers its colour; a pattern
// answers the colour that covers most of the cell (the pattern's colour where it covers half
// or more, the background colour otherwise); no fill answers `filled` false.
struct CellInterior {
  bool filled = false;
  std::int32_t color = 16777215;  // red + 256 * green + 65536 * blue; white when not filled
  friend bool operator==(const CellInterior&, const CellInterior&) = default;
};

// The bounds of a merge area (or of the one cell when the cell is not merged).
struct CellArea {
  std::int32_t firstRow = 0;
  std::int32_t firstColumn = 0;
  std::int32_t lastRow = 0;
  std::int32_t lastColumn = 0;
};

// `MergeArea.Address(ReferenceStyle:=xlR1C1)`: "R3C2:R5C4", held without allocation.
class R1C1Address {
 public:
  explicit R1C1Address(const CellArea& area);
  std::string_view view() const { return {text_, length_}; }
  std::string str() const { return std::string(view()); }

 private:
  char text_[4 * 12 + 1];  // four numbers of up to 11 characters, their letters and the colon
  std::uint8_t length_ = 0;
};

// Thrown by the reshaping operations on a sheet protected against changes.
class SheetProtected : public std::runtime_error {
 public:
  SheetProtected() : std::runtime_error("the sheet is protected") {}
};

// Border indexes of `Borders(k)`.
inline constexpr std::int32_t kDiagonalDown = 5;
inline constexpr std::int32_t kDiagonalUp = 6;
inline constexpr std::int32_t kEdgeLeft = 7;
inline constexpr std::int32_t kEdgeTop = 8;
inline constexpr std::int32_t kEdgeBottom = 9;
inline constexpr std::int32_t kEdgeRight = 10;

// The operations of one worksheet, named after the host's own.
class Worksheet {
 public:
  virtual ~Worksheet() = default;

  virtual std::string_view Name() const = 0;  // UTF-8, as stored

  // The grid size of the workbook's format (the .xls one unless a reader says otherwise).
  virtual SheetLimits Limits() const { return kBiffSheetLimits; }

  // Cells(row, column).Value
  virtual CellValue Value(std::int32_t row, std::int32_t column) const = 0;
  // The value as text, as VB's CStr writes it: numbers with up to 15 significant digits,
  // dates "yyyy/mm/dd" (and "h:mm:ss"), "True"/"False", texts as they are. Throws
  // ErrorValueComparison for an error value. Allocates (callers ask it once per cell text).
  virtual std::u16string ValueText(std::int32_t row, std::int32_t column) const = 0;

  // Cells(row, column).End(xlUp).Row and .End(xlToLeft).Column
  virtual std::int32_t EndUp(std::int32_t row, std::int32_t column) const = 0;
  virtual std::int32_t EndToLeft(std::int32_t row, std::int32_t column) const = 0;

  // Cells(row, column).MergeCells, .MergeArea (bounds) and .MergeArea.Address(xlR1C1)
  virtual bool MergeCells(std::int32_t row, std::int32_t column) const = 0;
  virtual CellArea MergeArea(std::int32_t row, std::int32_t column) const = 0;
  R1C1Address MergeAreaAddress(std::int32_t row, std::int32_t column) const {
    return R1C1Address(MergeArea(row, column));
  }

  // The host's alignment and orientation constants (1 general, -4131 left, -4108 centre, ...)
  virtual std::int32_t HorizontalAlignment(std::int32_t row, std::int32_t column) const = 0;
  virtual std::int32_t VerticalAlignment(std::int32_t row, std::int32_t column) const = 0;
  virtual std::int32_t Orientation(std::int32_t row, std::int32_t column) const = 0;

  // The alignment settings only the sheet look draws: WrapText (折り返して全体を表示),
  // IndentLevel (indents of three spaces of the Normal font, 0 ... 15; a package up to 250)
  // and ShrinkToFit (縮小して全体を表示). The defaults answer what a sheet without them shows.
  virtual bool WrapText(std::int32_t row, std::int32_t column) const {
    static_cast<void>(row);
    static_cast<void>(column);
    return false;
  }
  virtual std::int32_t IndentLevel(std::int32_t row, std::int32_t column) const {
    static_cast<void>(row);
    static_cast<void>(column);
    return 0;
  }
  virtual bool ShrinkToFit(std::int32_t row, std::int32_t column) const {
    static_cast<void>(row);
    static_cast<void>(column);
    return false;
  }

  // Borders(index).LineStyle and .Weight, index 5 ... 10; shared edges are reported by both cells.
  virtual std::int32_t BorderLineStyle(std::int32_t row, std::int32_t column, std::int32_t index) const = 0;
  virtual std::int32_t BorderWeight(std::int32_t row, std::int32_t column, std::int32_t index) const = 0;
  // Both answers for the six indexes at once, in index order (the dump asks all of every cell).
  struct BorderAnswer {
    std::int32_t lineStyle, weight;
  };
  using BorderAnswers = std::array<BorderAnswer, kEdgeRight - kDiagonalDown + 1>;
  virtual BorderAnswers Borders(std::int32_t row, std::int32_t column) const {
    BorderAnswers answers;
    for (std::int32_t index = kDiagonalDown; index <= kEdgeRight; ++index)
      answers[static_cast<std::size_t>(index - kDiagonalDown)] = {BorderLineStyle(row, column, index),
                                                                  BorderWeight(row, column, index)};
    return answers;
  }

  // The next stretch of neighbouring cells of `row`, from column `from` up to `last`, that
  // may have a border or a value of their own: cells with a record, or cells that a row,
  // column or default format gives a border. Any other cell has neither: only its neighbours
  // can draw on its edges, and a merged area over it changes which edges are drawn but adds
  // no line. The line stages and the text stage step over such cells. The stretch is empty
  // (first > last) when there is none; a cell may be in it without a border or value. The
  // default answers every cell from `from` to `last`.
  struct ColumnStretch {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool empty() const { return first > last; }
  };
  virtual ColumnStretch NextCellsWithBorderOrValue(std::int32_t row, std::int32_t from, std::int32_t last) const {
    (void)row;
    return {from, last};
  }

  // Rows(row).RowHeight in points and Columns(column).ColumnWidth in characters.
  virtual double RowHeight(std::int32_t row) const = 0;
  virtual double ColumnWidth(std::int32_t column) const = 0;
  // The column's width in pixels at 96 dpi and 100% zoom, as the sheet draws it: the stored
  // width in digit widths of the default font plus the padding, 0 for a hidden column. A host
  // that knows only `ColumnWidth` answers from it with the digit width of ＭＳ Ｐゴシック 11.
  virtual std::int32_t ColumnPixelWidth(std::int32_t column) const {
    const double characters = ColumnWidth(column);
    return characters > 0 ? static_cast<std::int32_t>(characters * 8 + 0.5) + 5 : 0;
  }

  // Characters(start, 1).Font, start from 1 in UTF-16 code units of the value text.
  virtual CharacterFont CharacterFontAt(std::int32_t row, std::int32_t column, std::int32_t start) const = 0;
  // The last character, up to `length`, of the stretch from `start` on that has one font
  // throughout (the dump writes a text's fonts as such stretches). The default asks each
  // character's font.
  virtual std::int32_t SameFontUntil(std::int32_t row, std::int32_t column, std::int32_t start,
                                     std::int32_t length) const {
    const CharacterFont font = CharacterFontAt(row, column, start);
    std::int32_t last = start;
    while (last < length && CharacterFontAt(row, column, last + 1).SameAs(font)) ++last;
    return last;
  }

  // Interior of the cell's own format (a merged area shows the interior of its first cell).
  // The default answers no fill, for sheets that have none.
  virtual CellInterior Interior(std::int32_t row, std::int32_t column) const {
    static_cast<void>(row);
    static_cast<void>(column);
    return {};
  }

  // NumberFormatLocal in the Japanese local notation ("G/標準", "[赤]"), UTF-8, a view into the model.
  virtual std::string_view NumberFormatLocal(std::int32_t row, std::int32_t column) const = 0;

  // Reshaping (each throws SheetProtected on a protected sheet).
  virtual void DeleteColumns(std::int32_t first, std::int32_t last) = 0;  // Shift xlToLeft
  virtual void DeleteRows(std::int32_t first, std::int32_t last) = 0;     // Shift xlUp
  virtual void InsertRows(std::int32_t first, std::int32_t last) = 0;     // Shift xlDown
  virtual void InsertColumns(std::int32_t first, std::int32_t last) = 0;  // Shift xlToRight
  virtual void SetRowHeight(std::int32_t row, double points) = 0;
  virtual void SetColumnWidth(std::int32_t column, double characters) = 0;
};

}  // namespace gridwright::host
