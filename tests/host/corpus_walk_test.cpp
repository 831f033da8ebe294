// Walks every workbook of the corpus: each either opens and every sheet answers every host
// operation for every stored cell, or fails with a WorkbookReadError of the kind the file
// calls for. Sheet names are checked against xlrd's view (SHEETS.tsv) where xlrd read the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

struct ManifestEntry {
  std::string opensXlrd;  // yes, noformat, no
  std::string biffVersion;
  std::string encrypted;  // no, xor, rc4, cryptoapi, ?, empty
  std::string container;  // ole, raw-biff, zip, unknown
  std::string password;   // the password an encrypted file opens with, when it is known
};

struct XlrdSheet {
  std::string name;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

std::map<std::string, ManifestEntry> ReadManifest(const std::filesystem::path& path) {
  std::map<std::string, ManifestEntry> entries;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    const auto f = SplitTabs(line);
    if (f.size() < 17) continue;
    ManifestEntry e{f[6], f[7], f[15], "", ""};
    const auto fmt = f[16].find("fmt=");
    if (fmt != std::string::npos) e.container = f[16].substr(fmt + 4, f[16].find(';', fmt) - fmt - 4);
    const auto password = f[16].find("password=");
    if (password != std::string::npos)
      e.password = f[16].substr(password + 9, f[16].find(';', password) - password - 9);
    entries[f[0]] = e;
  }
  return entries;
}

std::map<std::string, std::vector<XlrdSheet>> ReadSheets(const std::filesystem::path& path) {
  std::map<std::string, std::vector<XlrdSheet>> sheets;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto f = SplitTabs(line);
    if (f.size() < 6) continue;
    sheets[f[0]].push_back({f[2], std::atoi(f[4].c_str()), std::atoi(f[5].c_str())});
  }
  return sheets;
}

// Files where xlrd's view is not the answer to hold the reader to, and what is asserted instead.
// Records shorter than what they announce are corrupt: the reader may refuse such a file as
// Corrupt, or read what it can (xlrd reads past the record); opened, it must give xlrd's names.
const std::set<std::string> kCorruptRecordsXlrdReads = {
    "edr__src__TestData__Test_git_issue_392_oob.xls",          // a LABEL shorter than its text
    "poi__test-data__spreadsheet__61045_govdocs1_626534.xls",  // a FORMAT shorter than its text
};
// xlrd lists the dialog sheet Dialog1 too, which is no worksheet.
const std::map<std::string, std::vector<std::string>> kWorksheetsWhereXlrdListsMore = {
    {"sheetjs__BlankSheetTypes.xls", {"Sheet1"}},
};

// SHEETS.tsv holds the names with trailing blanks cut off; the reader keeps them.
std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> names) {
  for (std::string& name : names) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  }
  return names;
}

constexpr const char* kUnknownPassword = "not-among-candidates";

// The kinds a file may fail with, from what xlrd and the manifest saw of it; empty when it
// must open.
std::set<ReadErrorKind> AllowedFailures(const ManifestEntry& e) {
  using K = ReadErrorKind;
  // A package under an .xls name opens by its content, or is refused as a package.
  if (e.container == "zip") return {K::NoWorkbookStream, K::BinaryWorkbook, K::Corrupt};
  if (e.container == "unknown") return {K::NotCompoundFile};
  const bool encrypted = e.encrypted == "xor" || e.encrypted == "rc4" || e.encrypted == "cryptoapi";
  // Every encrypted file opens with its password (or Excel's default one), except the one
  // whose password nobody knows.
  if (encrypted) return e.password == kUnknownPassword ? std::set<K>{K::PasswordRequired} : std::set<K>{};
  if (e.opensXlrd == "yes" || e.opensXlrd == "noformat") return {};
  // xlrd could not read it: broken containers, truncated streams, a format xlrd refuses.
  return {K::NotCompoundFile, K::NoWorkbookStream, K::Encrypted, K::Corrupt};
}

// Asks every operation of one cell and checks that each answer is one the host can give.
class CellDumper {
 public:
  explicit CellDumper(const Worksheet& sheet) : sheet_(sheet) {}

  void Cell(std::int32_t r, std::int32_t c) {
    ++cells_;
    const CellValue value = sheet_.Value(r, c);
    std::size_t length = 0;
    try {
      length = sheet_.ValueText(r, c).size();
      const bool empty = ValueEqualsEmptyText(value);
      Check(empty == (length == 0) || value.kind == ValueKind::Number || value.kind == ValueKind::Date,
            "ValueEqualsEmptyText disagrees with ValueText", r, c);
      Check(value.kind != ValueKind::Error, "an error value gave a text", r, c);
    } catch (const ErrorValueComparison&) {
      Check(value.kind == ValueKind::Error, "ErrorValueComparison for a value that is no error", r, c);
    }
    Check(value.kind != ValueKind::Text || value.text.size() == length, "Value.text and ValueText differ", r, c);
    const CellArea area = sheet_.MergeArea(r, c);
    Check(area.firstRow <= r && r <= area.lastRow && area.firstColumn <= c && c <= area.lastColumn,
          "merge area without its cell", r, c);
    Check(area.lastRow <= kMaxRows && area.lastColumn <= kMaxColumns && area.firstRow >= 1 && area.firstColumn >= 1,
          "merge area off the sheet", r, c);
    const bool merged = sheet_.MergeCells(r, c);
    Check(merged == (area.firstRow != area.lastRow || area.firstColumn != area.lastColumn),
          "MergeCells disagrees with MergeArea", r, c);
    Check(!sheet_.MergeAreaAddress(r, c).view().empty(), "empty merge address", r, c);
    Check(kHorizontal.count(sheet_.HorizontalAlignment(r, c)) == 1, "unknown horizontal alignment", r, c);
    Check(kVertical.count(sheet_.VerticalAlignment(r, c)) == 1, "unknown vertical alignment", r, c);
    const std::int32_t orientation = sheet_.Orientation(r, c);
    Check(orientation == -4128 || orientation == -4166 || (orientation >= -90 && orientation <= 90),
          "unknown orientation", r, c);
    for (std::int32_t index = kDiagonalDown; index <= kEdgeRight; ++index) {
      const std::pair<std::int32_t, std::int32_t> border{sheet_.BorderLineStyle(r, c, index),
                                                         sheet_.BorderWeight(r, c, index)};
      Check(kBorders.count(border) == 1, "unknown border", r, c);
    }
    const std::string_view format = sheet_.NumberFormatLocal(r, c);
    Check(!format.empty(), "empty number format", r, c);
    const std::int32_t characters = static_cast<std::int32_t>(std::max<std::size_t>(length, 1));
    for (std::int32_t k = 1; k <= characters; ++k) {
      const CharacterFont font = sheet_.CharacterFontAt(r, c, k);
      Check(std::isfinite(font.size) && font.size >= 0 && font.size <= 409.55f, "font size", r, c);
      Check(font.color >= 0 && font.color <= 0xFFFFFF, "font colour", r, c);
      Check(kUnderlines.count(font.underline) == 1, "underline", r, c);
      Check(!(font.superscript && font.subscript), "superscript and subscript", r, c);
    }
    const std::int32_t up = sheet_.EndUp(r, c);
    Check(up == 1 || (up >= 1 && up < r), "EndUp out of range", r, c);
    const std::int32_t left = sheet_.EndToLeft(r, c);
    Check(left == 1 || (left >= 1 && left < c), "EndToLeft out of range", r, c);
  }

  void Measures() {
    for (std::int32_t r = 1; r <= kMaxRows; ++r) {
      const double h = sheet_.RowHeight(r);
      Check(std::isfinite(h) && h >= 0 && h <= 1640, "row height", r, 0);
    }
    for (std::int32_t c = 1; c <= kMaxColumns; ++c) {
      const double w = sheet_.ColumnWidth(c);
      Check(std::isfinite(w) && w >= 0 && w <= 2560, "column width", 0, c);
    }
  }

  std::size_t cells() const { return cells_; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Check(bool ok, const char* what, std::int32_t r, std::int32_t c) {
    if (ok || problems_.size() >= 5) return;
    problems_.push_back(std::string(what) + " at R" + std::to_string(r) + "C" + std::to_string(c));
  }

  inline static const std::set<std::int32_t> kHorizontal = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};
  inline static const std::set<std::int32_t> kVertical = {-4160, -4108, -4107, -4130, -4117};
  inline static const std::set<std::int32_t> kUnderlines = {-4142, 2, -4119, 4, 5};
  inline static const std::set<std::pair<std::int32_t, std::int32_t>> kBorders = {
      {-4142, 2}, {1, 2},     {1, -4138}, {-4115, 2},  {-4118, 2},     {1, 4},
      {-4119, 4}, {1, 1},     {-4115, -4138}, {4, 2},  {4, -4138},     {5, 2},
      {5, -4138}, {13, -4138}};

  const Worksheet& sheet_;
  std::size_t cells_ = 0;
  std::vector<std::string> problems_;
};

bool HasValue(const Worksheet& sheet, std::int32_t r, std::int32_t c) {
  try {
    return !ValueEqualsEmptyText(sheet.Value(r, c));
  } catch (const ErrorValueComparison&) {
    return true;
  }
}

// Every cell of the rectangle up to the stored extent (xlrd's, and the last values found
// through End), and, for sheets too large for that, every cell holding content.
constexpr std::size_t kRectangleBudget = 250000;

void DumpSheet(Worksheet& sheet, const XlrdSheet* xlrd, bool reshaped, CellDumper& dumper) {
  const std::int32_t shift = reshaped ? 1 : 0;
  std::int32_t lastRow = xlrd ? std::min(kMaxRows, xlrd->rows + shift) : 1;
  std::int32_t lastColumn = xlrd ? std::min(kMaxColumns, xlrd->columns + shift) : 1;
  std::vector<std::vector<std::int32_t>> contentRows(kMaxColumns + 1);
  for (std::int32_t c = 1; c <= kMaxColumns; ++c) {
    // Every content cell of the column, from the bottom up along End(xlUp).
    std::int32_t r = kMaxRows;
    if (HasValue(sheet, r, c)) contentRows[c].push_back(r);
    while (r > 1) {
      const std::int32_t next = sheet.EndUp(r, c);
      if (next >= r || next < 1) {
        ADD_FAILURE() << "EndUp(" << r << ", " << c << ") gave " << next;
        break;
      }
      r = next;
      if (r > 1 || HasValue(sheet, r, c)) contentRows[c].push_back(r);
    }
    if (!contentRows[c].empty()) {
      lastRow = std::max(lastRow, contentRows[c].front());
      lastColumn = std::max(lastColumn, c);
    }
  }
  const std::size_t rectangle = static_cast<std::size_t>(lastRow) * static_cast<std::size_t>(lastColumn);
  const std::int32_t rectangleRows =
      rectangle <= kRectangleBudget ? lastRow
                                    : static_cast<std::int32_t>(kRectangleBudget / static_cast<std::size_t>(lastColumn));
  for (std::int32_t r = 1; r <= rectangleRows; ++r) {
    for (std::int32_t c = 1; c <= lastColumn; ++c) dumper.Cell(r, c);
  }
  for (std::int32_t c = 1; c <= kMaxColumns; ++c) {
    for (std::int32_t r : contentRows[c]) {
      if (r > rectangleRows || c > lastColumn) dumper.Cell(r, c);
    }
  }
  dumper.Measures();
}

TEST(CorpusWalk, EveryFileOpensAndDumpsOrFailsWithItsKind) {
  const std::filesystem::path corpus = GRIDWRIGHT_CORPUS_DIR;
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const auto manifest = ReadManifest(corpus.parent_path() / "MANIFEST.tsv");
  const auto xlrdSheets = ReadSheets(corpus.parent_path() / "SHEETS.tsv");

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  std::size_t opened = 0, refused = 0, cells = 0;
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const auto found = manifest.find(name);
    const ManifestEntry entry = found == manifest.end() ? ManifestEntry{} : found->second;
    std::set<ReadErrorKind> allowed = AllowedFailures(entry);
    if (kCorruptRecordsXlrdReads.count(name) == 1) allowed.insert(ReadErrorKind::Corrupt);
    std::unique_ptr<Workbook> book;
    const PasswordSource password = [&entry](bool wrongBefore) -> std::optional<Password> {
      if (wrongBefore || entry.password.empty() || entry.password == kUnknownPassword) return std::nullopt;
      return Password(entry.password);
    };
    try {
      book = OpenWorkbook(path, password);
    } catch (const WorkbookReadError& e) {
      ++refused;
      EXPECT_TRUE(allowed.count(e.kind()) == 1) << "refused: " << e.what();
      try {
        ListSheets(path, password);
        ADD_FAILURE() << "refused to open but listed";
      } catch (const WorkbookReadError& listing) {
        EXPECT_EQ(listing.kind(), e.kind()) << "the listing refuses it differently: " << listing.what();
      }
      continue;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "an exception other than WorkbookReadError: " << e.what();
      continue;
    }
    ++opened;
    const std::vector<std::string> names = book->SheetNames();
    EXPECT_EQ(ListSheets(path, password), names);
    const auto xlrdFound = xlrdSheets.find(name);
    // xlrd names the one worksheet of an Excel 2.x-4.0 file "Sheet1"; Excel, and the reader,
    // after the file.
    const bool xlrdRead = entry.container != "raw-biff" && (entry.opensXlrd == "yes" || entry.opensXlrd == "noformat");
    const auto worksheetsOnly = kWorksheetsWhereXlrdListsMore.find(name);
    if (worksheetsOnly != kWorksheetsWhereXlrdListsMore.end()) {
      EXPECT_EQ(names, worksheetsOnly->second);
    } else if (xlrdRead) {
      std::vector<std::string> expected;
      if (xlrdFound != xlrdSheets.end()) {
        for (const XlrdSheet& s : xlrdFound->second) expected.push_back(s.name);
      }
      EXPECT_EQ(WithoutTrailingBlanks(names), expected) << "sheet names differ from xlrd's";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      try {
        Worksheet& sheet = book->Worksheets(names[i]);
        bool reshaped = true;
        try {
          ReshapeForConversion(sheet);
        } catch (const SheetProtected&) {
          reshaped = false;  // answered in the stored numbering
        }
        const XlrdSheet* xlrd = nullptr;
        if (xlrdRead && xlrdFound != xlrdSheets.end() && i < xlrdFound->second.size() &&
            xlrdFound->second[i].name == WithoutTrailingBlanks({names[i]}).front()) {
          xlrd = &xlrdFound->second[i];
        }
        CellDumper dumper(sheet);
        DumpSheet(sheet, xlrd, reshaped, dumper);
        cells += dumper.cells();
        for (const std::string& problem : dumper.problems()) ADD_FAILURE() << "sheet " << names[i] << ": " << problem;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "sheet " << names[i] << ": " << e.what();
      }
    }
  }
  std::cout << "corpus: " << files.size() << " files, " << opened << " opened, " << refused << " refused, " << cells
            << " cells dumped\n";
}

}  // namespace
}  // namespace gridwright::host::testing
