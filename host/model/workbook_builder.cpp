/*
 * Turns chained calls into raw model records and hands over the finished model. WorkbookBuilder
 * owns one model::Workbook; AddSheet appends a sheet to it and returns a ModelSheetBuilder that
 * writes into that sheet. Fonts, cell formats and texts go into tables shared by the whole
 * workbook, and cells refer to them by index. Cells wait unsorted in their sheet's pending list
 * until Build has them sorted and resolved by FinalizeWorkbook and wraps the model in a
 * ModelWorkbook. Limits must be set before cells are added, because positions are checked on
 * arrival.
 */
#include "host/model/workbook_builder.h"

#include <algorithm>
#include <cmath>

#include "host/model/model_workbook.h"
#include "host/model/workbook_model.h"
#include "platform/cp932.h"

namespace gridwright::host {
namespace {

// Points to twentieths of a point, held to 0 ... 8191 so that the cast cannot wrap: 13.5 points
// give 270, 500 points give 8191 instead of 10000.
std::uint16_t Twips(double points) {
  const double twips = std::round(points * 20.0);
  return static_cast<std::uint16_t>(std::clamp(twips, 0.0, 8191.0));
}

// Fills in the stored attributes only; nameUtf8 and answer stay empty until ResolveFonts derives
// them.
model::Font ToModelFont(const FontSpec& given) {
  model::Font font;
  font.name = given.name;
  font.heightTwips = Twips(given.points);
  font.colorIndex = given.colorIndex;
  font.escapement = given.escapement;
  font.underline = given.underline;
  font.bold = given.bold;
  font.italic = given.italic;
  return font;
}

// Keeps the sheet's index, not a reference to it: a later AddSheet may reallocate
// Workbook::sheets, which would leave a reference dangling.
class ModelSheetBuilder final : public SheetBuilder {
 public:
  ModelSheetBuilder(model::Workbook& book, std::size_t sheetIndex) : book_(book), index_(sheetIndex) {}

  SheetBuilder& Number(int row, int column, double value, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Number);
    cell.number = value;
    return Add(row, cell);
  }
  SheetBuilder& Text(int row, int column, std::u16string text, int format, std::vector<TextRun> runs) override {
    model::Cell cell = Make(column, format, model::StoredKind::Text);
    std::vector<model::Run> modelRuns;
    // Run fonts stay BIFF numbers here and become model indexes in ResolveFormats; a negative one
    // becomes font 0.
    for (const TextRun& run : runs) modelRuns.push_back({run.start, static_cast<std::uint16_t>(std::max(run.font, 0))});
    cell.text = book_.AddString(text, modelRuns);
    return Add(row, cell);
  }
  SheetBuilder& Boolean(int row, int column, bool value, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Boolean);
    cell.code = value ? 1 : 0;
    return Add(row, cell);
  }
  SheetBuilder& Error(int row, int column, std::uint8_t code, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Error);
    cell.code = code;
    return Add(row, cell);
  }
  SheetBuilder& Blank(int row, int column, int format) override {
    return Add(row, Make(column, format, model::StoredKind::Blank));
  }
  SheetBuilder& FormulaNumber(int row, int column, double value, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Number);
    cell.number = value;
    // The cell is stored under the kind of its cached result; this flag alone tells it from a
    // typed-in number.
    cell.formula = true;
    return Add(row, cell);
  }
  SheetBuilder& FormulaText(int row, int column, std::u16string value, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Text);
    cell.text = book_.AddString(value, {});
    cell.formula = true;
    return Add(row, cell);
  }
  SheetBuilder& FormulaError(int row, int column, std::uint8_t code, int format) override {
    model::Cell cell = Make(column, format, model::StoredKind::Error);
    cell.code = code;
    cell.formula = true;
    return Add(row, cell);
  }
  SheetBuilder& RowHeight(int row, double points, bool hidden, int format) override {
    if (row < 1 || row > book_.limits.rows) return *this;
    model::RowRecord record;
    record.row = row;
    record.heightTwips = Twips(points);
    record.hidden = hidden;
    // Without a format of its own the row still gets the default index in xf, so hasFormat has to
    // tell the two cases apart.
    record.hasFormat = format >= 0;
    record.xf = Xf(format);
    // Repeated calls for a row each add a record; IndexCells lets the last one win.
    sheet().rowRecords.push_back(record);
    return *this;
  }
  SheetBuilder& ColumnWidth(int firstColumn, int lastColumn, double characters256ths, bool hidden, int format) override {
    // Clipped to the grid: with 256 columns, 0 to 300 fills 1 to 256. A reversed range fills
    // nothing, and a later call overwrites an earlier one.
    for (int c = std::max(firstColumn, 1); c <= std::min(lastColumn, book_.limits.columns); ++c) {
      model::ColumnEntry& entry = sheet().ColumnToFill(c);
      // ColumnInfo answers null for a column without this flag, even when its entry exists because
      // a column further right was filled.
      entry.hasInfo = true;
      entry.hidden = hidden;
      entry.width256 = static_cast<std::uint16_t>(std::clamp(std::round(characters256ths), 0.0, 65535.0));
      entry.xf = Xf(format);
    }
    return *this;
  }
  SheetBuilder& DefaultRowHeight(double points) override {
    sheet().defaultRowHeightTwips = Twips(points);
    return *this;
  }
  SheetBuilder& DefaultColumnWidth(int characters) override {
    sheet().defaultColumnWidth = characters;
    return *this;
  }
  SheetBuilder& StandardWidth(double characters256ths) override {
    sheet().standardWidth256 = static_cast<std::int32_t>(std::clamp(std::round(characters256ths), 0.0, 65535.0));
    return *this;
  }
  SheetBuilder& Merge(int firstRow, int firstColumn, int lastRow, int lastColumn) override {
    // Stored as given; CleanMerges clips the area and drops overlaps once all merges are known.
    sheet().merges.push_back({firstRow, firstColumn, lastRow, lastColumn});
    return *this;
  }
  SheetBuilder& Protect() override {
    sheet().isProtected = true;
    return *this;
  }

 private:
  model::Sheet& sheet() { return book_.sheets[index_]; }
  std::uint16_t Xf(int format) const {
    return format >= 0 ? static_cast<std::uint16_t>(format) : book_.defaultXf;
  }
  model::Cell Make(int column, int format, model::StoredKind kind) const {
    model::Cell cell;
    // Clamped, so that a column beyond 16 bits does not wrap onto a real one: 65537 becomes 65535,
    // not 1, and -1 becomes 0. Add then compares the result with the sheet's limits.
    cell.column = static_cast<std::uint16_t>(std::clamp(column, 0, 0xFFFF));
    cell.xf = Xf(format);
    cell.kind = kind;
    return cell;
  }
  SheetBuilder& Add(int row, const model::Cell& cell) {
    // Positions outside the sheet have no record, as in a file.
    if (row < 1 || row > book_.limits.rows || cell.column < 1 || cell.column > book_.limits.columns) return *this;
    model::PendingCell pending;
    pending.row = row;
    // The arrival number decides between two cells at the same position: the higher one is kept.
    pending.order = static_cast<std::uint32_t>(sheet().pending.size());
    pending.cell = cell;
    sheet().pending.push_back(pending);
    return *this;
  }

  model::Workbook& book_;
  std::size_t index_;
};

}  // namespace

struct WorkbookBuilder::Impl {
  std::unique_ptr<model::Workbook> book = std::make_unique<model::Workbook>();
  // Held by pointer, so that the references AddSheet returned stay valid while this vector grows.
  std::vector<std::unique_ptr<ModelSheetBuilder>> sheetBuilders;
  std::uint16_t nextFormatId = 164;  // the first number of the file's own formats
};

// Font 0 and cell format 0 exist from the start, because format -1 and negative font numbers fall
// back to them.
WorkbookBuilder::WorkbookBuilder(FontSpec defaultFont) : impl_(std::make_unique<Impl>()) {
  impl_->book->fonts.push_back(ToModelFont(defaultFont));
  impl_->book->xfs.push_back(model::Xf{});  // the default cell format: font 0, General, bottom
  impl_->book->defaultXf = 0;
}

WorkbookBuilder::~WorkbookBuilder() = default;

int WorkbookBuilder::AddFont(const FontSpec& font) {
  impl_->book->fonts.push_back(ToModelFont(font));
  const int modelIndex = static_cast<int>(impl_->book->fonts.size()) - 1;
  // BIFF numbering skips 4, so the fifth font (model index 4) is returned as 5 and the sixth as 6.
  // FontFromBiff undoes this shift.
  return modelIndex >= 4 ? modelIndex + 1 : modelIndex;
}

int WorkbookBuilder::AddCellFormat(const CellFormatSpec& format) {
  model::Workbook& book = *impl_->book;
  model::Xf xf;
  xf.fontBiff = static_cast<std::uint16_t>(std::max(format.font, 0));
  if (format.numberFormat == u"General") {
    xf.formatId = 0;
  } else {
    // Each distinct format text gets one number: the first new text takes 164, a second cell
    // format with the same text reuses 164, and the next new text takes 165.
    auto it = std::find_if(book.formatRecords.begin(), book.formatRecords.end(),
                           [&](const auto& record) { return record.second == format.numberFormat; });
    if (it == book.formatRecords.end()) {
      book.formatRecords.emplace_back(impl_->nextFormatId++, format.numberFormat);
      it = book.formatRecords.end() - 1;
    }
    xf.formatId = it->first;
  }
  xf.horizontal = format.horizontal;
  xf.vertical = format.vertical;
  xf.rotation = format.rotation;
  xf.wrap = format.wrap;
  xf.indent = format.indent;
  xf.shrink = format.shrink;
  xf.left = format.borders.left;
  xf.right = format.borders.right;
  xf.top = format.borders.top;
  xf.bottom = format.borders.bottom;
  xf.diagonal = format.borders.diagonal;
  xf.diagonalDown = format.borders.diagonalDown;
  xf.diagonalUp = format.borders.diagonalUp;
  xf.fill.pattern = format.fill.pattern;
  xf.fill.foreIndex = format.fill.foreIndex;
  xf.fill.backIndex = format.fill.backIndex;
  // Equal cell formats are not merged; each call adds one. The first call returns 1, as 0 is the
  // default format.
  book.xfs.push_back(xf);
  return static_cast<int>(book.xfs.size()) - 1;
}

void WorkbookBuilder::SetPaletteColor(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // The palette has 64 entries; the first eight keep their default colours, and an index out of
  // range is ignored.
  if (index < 8 || index > 63) return;
  // Packed as 0xRRGGBB: red 255, green 128, blue 0 give 0xFF8000.
  impl_->book->palette[static_cast<std::size_t>(index)] =
      (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
}

void WorkbookBuilder::SetDateSystem1904(bool on) { impl_->book->date1904 = on; }

void WorkbookBuilder::SetSheetLimits(SheetLimits limits) { impl_->book->limits = limits; }

SheetBuilder& WorkbookBuilder::AddSheet(std::u16string name) {
  model::Sheet sheet;
  // Converted before the next line moves the name away.
  sheet.nameUtf8 = platform::ToUtf8(name);
  sheet.name = std::move(name);
  sheet.defaultRowHeightTwips = 270;  // 13.5 points, the default row of an MS P Gothic 11 workbook
  impl_->book->sheets.push_back(std::move(sheet));
  impl_->sheetBuilders.push_back(std::make_unique<ModelSheetBuilder>(*impl_->book, impl_->book->sheets.size() - 1));
  return *impl_->sheetBuilders.back();
}

std::unique_ptr<Workbook> WorkbookBuilder::Build() {
  // The sheet builders refer to the book that is about to be given away, so every SheetBuilder
  // reference from AddSheet ends here.
  impl_->sheetBuilders.clear();
  model::FinalizeWorkbook(*impl_->book);
  auto workbook = std::make_unique<ModelWorkbook>(std::move(impl_->book));
  // The move left the pointer null, and the other methods dereference it unchecked.
  impl_->book = std::make_unique<model::Workbook>();
  return workbook;
}

}  // namespace gridwright::host
