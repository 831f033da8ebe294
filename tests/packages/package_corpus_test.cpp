// Walks every package of the corpus (../shared/corpus/xlsx-files, XLSX-MANIFEST.tsv): each
// opens, or is refused with the kind its manifest entry calls for; the listing agrees with
// the opening; every sheet of an opened workbook is reshaped and answers for its used area.
// (The scripts of the corpus are checked with the .xls ones, tests/text/corpus_scripts_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/sheet_dump.h"
#include "tests/packages/package_support.h"

namespace gridwright::host::testing {
namespace {

struct Entry {
  std::string opensOpenpyxl;  // yes / no
  std::string container;      // zip, ole, ole-encrypted, other
};

std::map<std::string, Entry> ReadManifest(const std::filesystem::path& path) {
  std::map<std::string, Entry> entries;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() < 17) continue;
    Entry e{f[6], ""};
    const auto fmt = f[16].find("fmt=");
    if (fmt != std::string::npos) e.container = f[16].substr(fmt + 4, f[16].find(';', fmt) - fmt - 4);
    entries[f[0]] = e;
  }
  return entries;
}

// Files openpyxl reads that are damaged all the same: refused as Corrupt, naming the part.
const std::map<std::string, std::string> kDamagedThoughOpenpyxlReadsThem = {
    {"miniexcel__tests__data__xlsx__TestIssue459.xlsx", "its second sheet's part is missing"},
    {"tealeg__testdocs__badfile_noWorksheets.xlsx", "its sheet's part is missing"},
    {"poi__test-data__spreadsheet__xlsx-corrupted.xlsx", "its _rels/.rels is empty"},
    {"poi__test-data__spreadsheet__crash-9bf3cd4bd6f50a8a9339d363c2c7af14b536865c.xlsx",
     "fuzzer output: a compound file without the EncryptionInfo and EncryptedPackage pair"},
};

// The kinds a file may be refused with; empty when it must open.
std::set<ReadErrorKind> Allowed(const std::string& name, const Entry& e) {
  using K = ReadErrorKind;
  if (kDamagedThoughOpenpyxlReadsThem.count(name) != 0) return {K::Corrupt, K::NoWorkbookStream};
  // Encrypted packages open with their password: without it they ask for one.
  if (e.container == "ole-encrypted") return {K::PasswordRequired, K::WrongPassword, K::Encrypted, K::Corrupt};
  if (e.container == "ole") return {K::NoWorkbookStream, K::Corrupt, K::Encrypted, K::PasswordRequired};
  if (e.container == "other") return {K::NotCompoundFile};
  if (e.opensOpenpyxl == "yes") return {};
  // openpyxl refused it: a damaged zip, a missing part, an entity bomb, a part it cannot read.
  return {K::Corrupt, K::NoWorkbookStream, K::BinaryWorkbook};
}

TEST(PackageCorpus, EveryPackageOpensOrIsRefusedWithItsKind) {
  const std::filesystem::path folder = GRIDWRIGHT_PACKAGE_CORPUS_DIR;
  const std::filesystem::path manifest = folder.parent_path() / "XLSX-MANIFEST.tsv";
  if (!std::filesystem::is_directory(folder) || !std::filesystem::exists(manifest))
    GTEST_SKIP() << "no package corpus at " << folder;
  const auto entries = ReadManifest(manifest);
  ASSERT_GT(entries.size(), 1000u);
  int opened = 0, refused = 0, sheets = 0;
  for (const auto& [name, entry] : entries) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = folder / name;
    const std::set<ReadErrorKind> allowed = Allowed(name, entry);
    std::unique_ptr<Workbook> book;
    try {
      book = OpenWorkbook(path);
    } catch (const WorkbookReadError& e) {
      ++refused;
      EXPECT_EQ(allowed.count(e.kind()), 1u) << "refused: " << e.what();
      EXPECT_THROW(ListSheets(path), WorkbookReadError);
      continue;
    }
    ++opened;
    const std::vector<std::string> names = book->SheetNames();
    EXPECT_EQ(ListSheets(path), names);
    for (const std::string& sheetName : names) {
      Worksheet& sheet = book->Worksheets(sheetName);
      if (entry.container == "zip") {
        EXPECT_EQ(sheet.Limits(), kPackageSheetLimits);
      }
      const bool prepared = Prepare(sheet);
      // The answers of the used area's first rows and columns, and the stored cells' End up
      // from the grid's last row.
      CellArea area = UsedArea(sheet);
      area.lastRow = std::min(area.lastRow, 60);
      area.lastColumn = std::min(area.lastColumn, 40);
      const std::vector<std::string> lines = DumpLines(sheet, prepared, &area);
      EXPECT_EQ(lines.size(), static_cast<std::size_t>(area.lastRow) * static_cast<std::size_t>(area.lastColumn) + 3);
      for (std::int32_t c = 1; c <= area.lastColumn; ++c) {
        const std::int32_t up = sheet.EndUp(kPackageSheetLimits.rows, c);
        EXPECT_TRUE(up >= 1 && up <= kPackageSheetLimits.rows);
      }
      ++sheets;
    }
  }
  // Most of the corpus is sound; the refusals are its broken and encrypted files.
  EXPECT_GT(opened, 1200);
  EXPECT_LT(refused, 150);
  EXPECT_GT(sheets, opened);
}

}  // namespace
}  // namespace gridwright::host::testing
