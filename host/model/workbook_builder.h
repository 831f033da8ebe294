// Builds a workbook model in memory, the way the reader would from a file. Used by the
// engine's tests to lay out small sheets cell by cell; answers come from the same model and
// the same operations as for a file that was read.
//
// Everything here uses the workbook's own (stored) numbering, 1-based: A1 is (1, 1).
// Codes are BIFF's: alignment 0 general, 1 left, 2 centre, 3 right, 4 fill, 5 justify,
// 6 centre across selection, 7 distributed; vertical 0 top, 1 centre, 2 bottom, 3 justify,
// 4 distributed; rotation 0-180 or 255 (stacked); border line styles 0-13.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/workbook.h"

namespace gridwright::host {

struct FontSpec {
  std::u16string name = u"ＭＳ Ｐゴシック";
  double points = 11;
  std::uint16_t colorIndex = 0x7FFF;  // palette index; 0x7FFF automatic
  std::uint16_t escapement = 0;       // 0 none, 1 superscript, 2 subscript
  std::uint8_t underline = 0;         // 0 none, 1 single, 2 double, 0x21 single accounting, 0x22 double accounting
  bool bold = false;
  bool italic = false;
};

struct BorderSpec {
  std::uint8_t left = 0, right = 0, top = 0, bottom = 0;  // line-style codes 0-13
  std::uint8_t diagonal = 0;                              // one style for both diagonals
  bool diagonalDown = false;                              // top left to bottom right
  bool diagonalUp = false;                                // bottom left to top right
};

// A fill as stored: pattern 0 none, 1 solid, 2-18 patterns; colours are palette indexes
// (64 and 65 the automatic ones).
struct FillSpec {
  std::uint8_t pattern = 0;
  std::uint8_t foreIndex = 64;
  std::uint8_t backIndex = 65;
};

struct CellFormatSpec {
  int font = 0;                        // BIFF font index (4 does not exist; 5 is the fifth font)
  std::u16string numberFormat = u"General";  // as stored in a FORMAT record ("General", "#,##0", "yyyy/m/d", ...)
  std::uint8_t horizontal = 0;
  std::uint8_t vertical = 2;
  std::uint8_t rotation = 0;
  bool wrap = false;
  std::uint8_t indent = 0;
  bool shrink = false;
  BorderSpec borders;
  FillSpec fill;
};

// A formatting run of a rich text: from UTF-16 position `start` (0-based) on, font `font`.
struct TextRun {
  std::uint16_t start = 0;
  int font = 0;
};

class SheetBuilder {
 public:
  virtual ~SheetBuilder() = default;
  // Cell records. `format` is a cell-format index returned by WorkbookBuilder::AddCellFormat
  // (-1: the default cell format).
  virtual SheetBuilder& Number(int row, int column, double value, int format = -1) = 0;
  virtual SheetBuilder& Text(int row, int column, std::u16string text, int format = -1,
                             std::vector<TextRun> runs = {}) = 0;
  virtual SheetBuilder& Boolean(int row, int column, bool value, int format = -1) = 0;
  virtual SheetBuilder& Error(int row, int column, std::uint8_t code = 0x07, int format = -1) = 0;
  virtual SheetBuilder& Blank(int row, int column, int format) = 0;
  // A formula with its cached result.
  virtual SheetBuilder& FormulaNumber(int row, int column, double value, int format = -1) = 0;
  virtual SheetBuilder& FormulaText(int row, int column, std::u16string value, int format = -1) = 0;
  virtual SheetBuilder& FormulaError(int row, int column, std::uint8_t code = 0x07, int format = -1) = 0;
  // Row and column records.
  virtual SheetBuilder& RowHeight(int row, double points, bool hidden = false, int format = -1) = 0;
  virtual SheetBuilder& ColumnWidth(int firstColumn, int lastColumn, double characters256ths,
                                    bool hidden = false, int format = -1) = 0;  // COLINFO width, 1/256 characters
  virtual SheetBuilder& DefaultRowHeight(double points) = 0;
  virtual SheetBuilder& DefaultColumnWidth(int characters) = 0;  // DEFCOLWIDTH
  virtual SheetBuilder& StandardWidth(double characters256ths) = 0;  // STANDARDWIDTH
  virtual SheetBuilder& Merge(int firstRow, int firstColumn, int lastRow, int lastColumn) = 0;
  virtual SheetBuilder& Protect() = 0;
};

class WorkbookBuilder {
 public:
  // The first font is the workbook's default font (its digit width sets the column unit).
  explicit WorkbookBuilder(FontSpec defaultFont = {});
  ~WorkbookBuilder();
  WorkbookBuilder(const WorkbookBuilder&) = delete;
  WorkbookBuilder& operator=(const WorkbookBuilder&) = delete;

  int AddFont(const FontSpec& font);                   // returns the BIFF font index
  int AddCellFormat(const CellFormatSpec& format);     // returns the XF index
  void SetPaletteColor(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);  // index 8-63
  void SetDateSystem1904(bool on);
  // The grid size of the workbook's format (the .xls one unless set): a package's is
  // kPackageSheetLimits. Set before adding cells.
  void SetSheetLimits(SheetLimits limits);
  SheetBuilder& AddSheet(std::u16string name);
  std::unique_ptr<Workbook> Build();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gridwright::host
