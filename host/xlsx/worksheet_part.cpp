/*
 * Turns the XML events of a worksheet into column entries, row records, merges and pending cells
 * of a model sheet. A cell is gathered over several events: its start tag fixes position, format
 * and type, its children supply value, formula flag or inline text, and its end tag converts all
 * that into one stored cell. Positions left out of the XML are counted on from the previous row or
 * cell. The workbook's limits and cell formats and the shared strings must be loaded beforehand,
 * because references are checked against them as they are read.
 */
#include "host/xlsx/worksheet_part.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "host/model/civil_days.h"
#include "host/xlsx/cell_reference.h"
#include "host/xlsx/package_text.h"
#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {
namespace {

constexpr std::uint8_t kErrorNum = 0x24;

// Text that is not in the table counts as 0x2A, the code of #N/A, so an unknown error still reads
// as an error.
std::uint8_t ErrorCode(std::string_view text) {
  static constexpr std::pair<std::string_view, std::uint8_t> kCodes[] = {
      {"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
      {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A},    {"#GETTING_DATA", 0x2B}};
  for (const auto& [name, code] : kCodes)
    if (text == name) return code;
  return 0x2A;
}

// Succeeds only if the whole text is one number, apart from XML white space around it. The plus
// sign is removed because `from_chars` does not accept one. On false, `value` may already have
// been overwritten, as with "12x".
bool ParseDouble(std::string_view text, double& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && end == text.data() + text.size() && error == std::errc();
}

bool ParseInt(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && end == text.data() + text.size() && error == std::errc();
}

bool IsTrue(std::string_view value) { return value == "1" || value == "true"; }

// Twentieths of a point, held within 0 to 8191: 15 points become 300, and 500 points, which would
// be 10000, become 8191.
std::uint16_t Twips(double points) {
  return static_cast<std::uint16_t>(std::clamp(std::round(points * 20.0), 0.0, 8191.0));
}

// 256ths of a character, held within 16 bits: 8.43 characters are 2158.08, stored as 2158.
std::uint16_t Width256(double characters) {
  return static_cast<std::uint16_t>(std::clamp(std::round(characters * 256.0), 0.0, 65535.0));
}

// A small state machine over the element stream. `inCell_` switches between sheet level and cell
// level, and `inlineDepth_` above 0 hands the events of an inline string on to the rich text
// reader.
class WorksheetHandler final : public XmlHandler {
 public:
  WorksheetHandler(std::string_view part, const SharedStrings& strings, RunFonts& fonts, model::Workbook& book,
                   model::Sheet& sheet)
      : part_(part), strings_(strings), book_(book), sheet_(sheet), inline_(fonts) {
    sheet_.defaultRowHeightTwips = 300;  // 15 points, until sheetFormatPr says otherwise
  }

  void Start(const XmlElement& e) override {
    // Inside a cell, elements belong to it whatever their name, so the sheet-level names below are
    // not tried.
    if (inCell_) {
      StartInCell(e);
      return;
    }
    if (e.ns() != Ns::Main) return;
    const std::string_view local = e.local();
    if (local == "c") {
      StartCell(e);
    } else if (local == "row") {
      StartRow(e);
    } else if (local == "col") {
      Column(e);
    } else if (local == "sheetFormatPr") {
      double value = 0;
      // Rows copy this height when they start, so it takes effect for the rows that follow
      // `sheetFormatPr`.
      if (const XmlAttribute* a = e.Find("defaultRowHeight"); a != nullptr && ParseDouble(a->value, value))
        sheet_.defaultRowHeightTwips = Twips(value);
      if (const XmlAttribute* a = e.Find("zeroHeight")) sheet_.defaultRowsHidden = IsTrue(a->value);
      if (const XmlAttribute* a = e.Find("defaultColWidth"); a != nullptr && ParseDouble(a->value, value) && value >= 0)
        sheet_.standardWidth256 = Width256(value);
      std::int64_t base = 0;
      if (const XmlAttribute* a = e.Find("baseColWidth"); a != nullptr && ParseInt(a->value, base))
        sheet_.defaultColumnWidth = static_cast<std::int32_t>(std::clamp<std::int64_t>(base, 0, 255));
    } else if (local == "mergeCell") {
      CellReference first, last;
      const std::string ref = e.Attribute("ref");
      if (!ParseAreaReference(ref, first, last)) FailPart(part_, "has a merged area \"" + ref + "\" outside the sheet");
      // The corners may come in either order. Rows 3 and 1 with columns 3 and 1 are stored as 1,
      // 1, 3, 3.
      sheet_.merges.push_back({std::min(first.row, last.row), std::min(first.column, last.column),
                               std::max(first.row, last.row), std::max(first.column, last.column)});
    } else if (local == "sheetProtection") {
      sheet_.isProtected = IsTrue(e.Attribute("sheet"));
    }
  }

  void End(std::string_view local, Ns ns) override {
    if (!inCell_) return;
    if (ns == Ns::Main && local == "c" && inlineDepth_ == 0) {
      EndCell();
      return;
    }
    // In `<is><r><t>` the depth runs 1, 2, 3. Ending `t` and `r` brings it back to 1 and passes
    // both ends to the reader; the `is` that ends at 1 completes the string and is not passed on,
    // just as its start was not.
    if (inlineDepth_ > 0) {
      if (ns == Ns::Main && local == "is" && inlineDepth_ == 1) {
        inlineDepth_ = 0;
        inlineText_ = inline_.Finish(book_);
        hasInline_ = true;
      } else {
        --inlineDepth_;
        inline_.End(local, ns);
      }
      return;
    }
    if (ns == Ns::Main && local == "v") inValue_ = false;
  }

  void Text(std::string_view text) override {
    if (!inCell_) return;
    // The parser may deliver one text in several pieces, so they are appended, not assigned.
    if (inValue_) value_.append(text);
    else if (inlineDepth_ > 0) inline_.Text(text);
  }

 private:
  [[noreturn]] void FailCell(const std::string& what) const {
    FailPart(part_, "has a cell " + Name(cell_) + " that " + what);
  }

  // Column letters have no zero digit, hence the `c - 1`. Column 28: 27 % 26 = 1 gives B, then 27
  // / 26 = 1 gives A, so the name is AB.
  static std::string Name(const CellReference& r) {
    std::string letters;
    for (std::int32_t c = r.column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(r.row);
  }

  // Checks a format index against the formats already in the book, which is why styles have to be
  // read before sheets. `what` names the owner for the error message. A missing attribute gives 0
  // without a check.
  std::uint16_t Format(const XmlAttribute* s, const char* what) const {
    if (s == nullptr || s->value.empty()) return 0;  // s="": the default format, as Excel reads it
    std::int64_t index = 0;
    if (!ParseInt(s->value, index) || index < 0 || static_cast<std::uint64_t>(index) >= book_.xfs.size())
      FailPart(part_, std::string("has ") + what + " naming cell format " + std::string(s->value) + " of " +
                          std::to_string(book_.xfs.size()));
    return static_cast<std::uint16_t>(index);
  }

  void StartRow(const XmlElement& e) {
    // A row without `r` follows the last one: after row 7 it is row 8. An explicit number may jump
    // forwards or back, within 1 and the sheet's row limit.
    std::int64_t number = row_ + 1;
    if (const XmlAttribute* r = e.Find("r")) {
      if (!ParseInt(r->value, number) || number < 1 || number > book_.limits.rows)
        FailPart(part_, "has a row \"" + std::string(r->value) + "\" outside the sheet");
    } else if (number > book_.limits.rows) {
      FailPart(part_, "has more rows than the sheet holds");
    }
    row_ = static_cast<std::int32_t>(number);
    // Cells without a reference count from column 1 again in the new row.
    column_ = 0;
    model::RowRecord record;
    record.row = row_;
    record.heightTwips = sheet_.defaultRowHeightTwips;
    bool stated = false;
    double height = 0;
    if (const XmlAttribute* ht = e.Find("ht"); ht != nullptr && ParseDouble(ht->value, height) && height >= 0) {
      record.heightTwips = Twips(height);
      stated = true;
    }
    if (const XmlAttribute* hidden = e.Find("hidden"); hidden != nullptr && IsTrue(hidden->value)) {
      record.hidden = true;
      stated = true;
    }
    // `s` counts only together with `customFormat`; without that flag it is neither stored nor
    // checked.
    if (const XmlAttribute* custom = e.Find("customFormat"); custom != nullptr && IsTrue(custom->value)) {
      record.hasFormat = true;
      record.xf = Format(e.Find("s"), ("the row " + std::to_string(row_)).c_str());
      stated = true;
    }
    // A row that states no usable height, is not hidden and has no format of its own gets no
    // record; the sheet's defaults describe it.
    if (stated) sheet_.rowRecords.push_back(record);
  }

  void Column(const XmlElement& e) {
    std::int64_t first = 0, last = 0;
    const XmlAttribute* min = e.Find("min");
    const XmlAttribute* max = e.Find("max");
    if (min == nullptr || max == nullptr || !ParseInt(min->value, first) || !ParseInt(max->value, last) || first < 1 ||
        first > last || first > book_.limits.columns)
      return;  // Excel ignores a column range it cannot place
    // A range that starts inside the sheet but runs past its edge is cut off, not refused. This
    // also bounds the loop below, whatever `max` says.
    last = std::min<std::int64_t>(last, book_.limits.columns);
    double width = 0;
    const XmlAttribute* w = e.Find("width");
    const bool hasWidth = w != nullptr && ParseDouble(w->value, width) && width >= 0;
    const std::uint16_t xf = Format(e.Find("style"), "a column");
    const XmlAttribute* hidden = e.Find("hidden");
    for (std::int64_t c = first; c <= last; ++c) {
      model::ColumnEntry& entry = sheet_.ColumnToFill(static_cast<std::int32_t>(c));
      entry.hasInfo = true;
      // The flag tells a stated width of 0 from a missing or unreadable one, since both store 0.
      entry.hasWidth = hasWidth;
      entry.width256 = hasWidth ? Width256(width) : 0;
      entry.xf = xf;
      entry.hidden = hidden != nullptr && IsTrue(hidden->value);
    }
  }

  // Clears what the previous cell left behind, then settles position, format and type. `EndCell`
  // relies on these until the end tag.
  void StartCell(const XmlElement& e) {
    inCell_ = true;
    value_.clear();
    hasValue_ = false;
    hasFormula_ = false;
    hasInline_ = false;
    if (const XmlAttribute* r = e.Find("r")) {
      if (!ParseCellReference(r->value, cell_) || cell_.row > book_.limits.rows || cell_.column > book_.limits.columns)
        FailPart(part_, "has a cell reference \"" + std::string(r->value) + "\" outside the sheet");
    } else {
      // Without a reference the cell sits right of the one before it: after C5 comes D5. Outside
      // any row, counting starts in row 1.
      cell_.row = std::max(row_, 1);
      cell_.column = column_ + 1;
      if (cell_.column > book_.limits.columns) FailPart(part_, "has more cells in row " + std::to_string(cell_.row) + " than the sheet holds");
    }
    // A cell may name a row beyond the current one; later implied rows and cells then count on
    // from there. An earlier row does not move the count back.
    row_ = std::max(row_, cell_.row);
    column_ = cell_.column;
    xf_ = Format(e.Find("s"), ("the cell " + Name(cell_)).c_str());
    const XmlAttribute* t = e.Find("t");
    // Copied, because the attribute's view does not outlive the start event. A cell without a type
    // is numeric.
    type_ = t != nullptr ? std::string(t->value) : std::string("n");
  }

  void StartInCell(const XmlElement& e) {
    // Descendants of `is` are counted here even if their namespace is foreign, so that each end
    // tag finds its matching depth.
    if (inlineDepth_ > 0) {
      ++inlineDepth_;
      inline_.Start(e);
      return;
    }
    if (e.ns() != Ns::Main) return;
    if (e.local() == "v") {
      inValue_ = true;
      hasValue_ = true;
    } else if (e.local() == "f") {
      hasFormula_ = true;
    } else if (e.local() == "is") {
      inlineDepth_ = 1;
    }
  }

  void EndCell() {
    // Builds the cell from the gathered state. It is stored even without content, because its
    // format still matters; its kind then stays the model's default.
    inCell_ = false;
    model::PendingCell pending;
    pending.row = cell_.row;
    // Numbers cells in reading order across the whole sheet, starting at 0.
    pending.order = order_++;
    model::Cell& cell = pending.cell;
    cell.column = static_cast<std::uint16_t>(cell_.column);
    cell.xf = xf_;
    cell.formula = hasFormula_;
    if (type_ == "inlineStr") {
      if (hasInline_) {
        cell.kind = model::StoredKind::Text;
        cell.text = inlineText_;
      } else if (hasValue_) {
        cell.kind = model::StoredKind::Text;
        cell.text = book_.AddString(PackageText(value_), {});
      }
    } else if (!hasValue_ || (type_ != "str" && Trimmed(value_).empty())) {
      // A formula without a cached result (no <v>, or an empty one) shows nothing, yet is
      // content for End(xlUp).
      if (hasFormula_) {
        cell.kind = model::StoredKind::Text;
        cell.text = EmptyString();
      }
    } else if (type_ == "s") {
      std::int64_t index = 0;
      if (!ParseInt(Trimmed(value_), index) || index < 0 || static_cast<std::uint64_t>(index) >= strings_.count)
        FailCell("refers to shared string " + value_ + " of " + std::to_string(strings_.count));
      cell.kind = model::StoredKind::Text;
      // Indices in the part start at 0, while the book's string table may hold other strings
      // before these: with `first` at 10, index 3 is string 13.
      cell.text = strings_.first + static_cast<std::uint32_t>(index);
    } else if (type_ == "str") {
      cell.kind = model::StoredKind::Text;
      cell.text = value_.empty() ? EmptyString() : book_.AddString(PackageText(value_), {});
    } else if (type_ == "b") {
      cell.kind = model::StoredKind::Boolean;
      const std::string_view v = Trimmed(value_);
      cell.code = v == "1" || v == "true" ? 1 : 0;
    } else if (type_ == "e") {
      cell.kind = model::StoredKind::Error;
      cell.code = ErrorCode(Trimmed(value_));
    } else if (type_ == "d") {
      double serial = 0;
      if (!IsoDateSerial(Trimmed(value_), book_.date1904, serial)) FailCell("holds a date \"" + value_ + "\" that is none");
      cell.kind = model::StoredKind::Number;
      cell.number = serial;
    } else {
      double number = 0;
      if (!ParseDouble(value_, number)) {
        FailCell("holds a number \"" + value_.substr(0, 40) + "\" that is none");
      } else if (std::isfinite(number)) {
        cell.kind = model::StoredKind::Number;
        cell.number = number;
      } else {
        cell.kind = model::StoredKind::Error;
        cell.code = kErrorNum;
      }
    }
    sheet_.pending.push_back(pending);
  }

  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
      text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
      text.remove_suffix(1);
    return text;
  }

  // Adds one empty string to the book on first use and returns its index from then on, so many
  // empty formula results in a sheet share it.
  std::uint32_t EmptyString() {
    if (!hasEmptyString_) {
      emptyString_ = book_.AddString(u"", {});
      hasEmptyString_ = true;
    }
    return emptyString_;
  }

  std::string_view part_;
  const SharedStrings& strings_;
  model::Workbook& book_;
  model::Sheet& sheet_;
  RichTextReader inline_;
  std::int32_t row_ = 0;
  std::int32_t column_ = 0;
  std::uint32_t order_ = 0;
  bool inCell_ = false;
  bool inValue_ = false;
  bool hasValue_ = false;
  bool hasFormula_ = false;
  bool hasInline_ = false;
  int inlineDepth_ = 0;
  std::uint32_t inlineText_ = 0;
  CellReference cell_;
  std::uint16_t xf_ = 0;
  std::string type_;
  std::string value_;
  bool hasEmptyString_ = false;
  std::uint32_t emptyString_ = 0;
};

}  // namespace

namespace {

// An ISO 8601 duration of a time of day ("PT12H30M0.5S"), as some writers store times.
bool IsoDurationSerial(std::string_view text, double& serial) {
  // Four characters are the least that can hold the prefix, one digit and a unit, as in "PT5M".
  if (text.substr(0, 2) != "PT" || text.size() < 4) return false;
  double seconds = 0;
  std::size_t at = 2;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("HMS", at);
    if (end == std::string_view::npos || end == at) return false;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
    if (error != std::errc() || stop != text.data() + end || value < 0) return false;
    // "PT12H30M" adds 43200 and 1800 seconds; 45000 / 86400 gives 0.5208.
    seconds += value * (text[end] == 'H' ? 3600 : text[end] == 'M' ? 60 : 1);
    at = end + 1;
  }
  serial = seconds / 86400.0;
  return true;
}

}  // namespace

// Tries a duration first, then an optional date followed by an optional time. `at` marks how much
// has been consumed, and leftover text makes the result false. "2024-03-15T13:45:30Z" gives day
// 45366 in the 1900 system plus 49530 / 86400, about 45366.5733. The Z is consumed without
// shifting the time.
bool IsoDateSerial(std::string_view text, bool date1904, double& serial) {
  if (IsoDurationSerial(text, serial)) return true;
  const auto number = [&](std::size_t at, std::size_t length, int& out) {
    // The length check comes before any digit is read, so a text that ends early is refused, not
    // overrun.
    if (at + length > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  double days = 0;
  std::size_t at = 0;
  int year = 0, month = 0, day = 0;
  if (text.size() >= 10 && text[4] == '-' && number(0, 4, year) && number(5, 2, month) && text[7] == '-' &&
      number(8, 2, day)) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    const std::int64_t civil = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    if (date1904) {
      days = static_cast<double>(civil - DaysFromCivil(1904, 1, 1));
    } else {
      // The 1900 system counts a 29 February 1900 that never was.
      const bool beforeMarch1900 = civil < DaysFromCivil(1900, 3, 1);
      // Two base days make room for the extra day: 28 February 1900 counts from 31 December 1899
      // and gives 59, 1 March counts from the 30th and gives 61.
      days = static_cast<double>(civil - DaysFromCivil(1899, 12, beforeMarch1900 ? 31 : 30));
    }
    at = 10;
    if (at < text.size() && text[at] == 'T') ++at;
  } else if (!text.empty() && text[0] == 'T') {
    at = 1;
  }
  double seconds = 0;
  int hour = 0, minute = 0, second = 0;
  if (at < text.size() && number(at, 2, hour) && at + 2 < text.size() && text[at + 2] == ':' && number(at + 3, 2, minute)) {
    at += 5;
    if (at < text.size() && text[at] == ':' && number(at + 1, 2, second)) {
      at += 3;
      if (at < text.size() && text[at] == '.') {
        // The range starts at the point itself, so ".5" parses as 0.5. With no digits after it the
        // fraction stays 0.
        const std::size_t start = at;
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        double fraction = 0;
        std::from_chars(text.data() + start, text.data() + at, fraction);
        seconds += fraction;
      }
    }
    seconds += hour * 3600.0 + minute * 60.0 + second;
  } else if (at != text.size()) {
    return false;
  }
  if (at < text.size() && text[at] == 'Z') ++at;
  if (at != text.size()) return false;
  serial = days + seconds / 86400.0;
  // Empty text consumes nothing and is no date.
  return at > 0;
}

// Results go straight into `book` and `sheet`, so a part that fails midway throws with the earlier
// cells already added.
void ReadWorksheet(const Package& package, std::string_view partName, const SharedStrings& strings, RunFonts& fonts,
                   model::Workbook& book, model::Sheet& sheet) {
  WorksheetHandler handler(partName, strings, fonts, book, sheet);
  ParseXmlPart(package, partName, handler);
}

void ReadWorksheetBytes(std::string_view bytes, std::string_view partName, const SharedStrings& strings,
                        RunFonts& fonts, model::Workbook& book, model::Sheet& sheet) {
  WorksheetHandler handler(partName, strings, fonts, book, sheet);
  ParseXmlBytes(bytes, partName, handler);
}

}  // namespace gridwright::host::xlsx
