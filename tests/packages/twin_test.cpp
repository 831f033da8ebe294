// The strongest test of the package reader: every fixture workbook of xls/ and its .xlsx twin,
// which LibreOffice made from it, give the same script byte for byte, and the same answers
// for every cell, wherever LibreOffice kept what the .xls holds. What it did not keep is
// listed per twin with the reason; those cells (and, where LibreOffice writes its own default
// column width, the column widths) are left out of the comparison of answers, and the script
// is not compared when they reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "tests/packages/package_support.h"
#include "host/sheet_dump.h"
#include "host/xlsx/cell_reference.h"

namespace gridwright::host::testing {
namespace {

struct Twin {
  const char* xls;
  const char* package;
  const char* sheet;
  bool sameScript;
  bool defaultWidthLost = false;  // LibreOffice writes its own default column width
  std::set<std::string> lostCells = {};  // the workbook's own references (A1 is the sheet's A1)
  const char* why = "";
};

// LibreOffice's losses, each seen in the parts it writes:
constexpr const char* kWidth = "LibreOffice writes its own default column width (11.54) for a sheet without one";
const Twin kTwins[] = {
    {"alignment.xls", "alignment.xlsx", "Align", false, true, {"H2", "E4", "F4", "K8", "L8", "M8"},
     "centre across selection becomes a merged centred area; vertical justify becomes bottom; vertical "
     "distributed gains wrapping"},
    {"borders.xls", "borders.xlsx", "Borders", false, true,
     {"B27", "A28", "B28", "C28", "B29", "A30", "B30", "C30", "B31", "A32", "B32", "C32"},
     "slantDashDot becomes mediumDashDot; the undefined codes 14 and 15 become thin lines"},
    {"dates_1904.xls", "dates_1904.xlsx", "Dates1904", false, true, {"B4"}, "number format rewritten (\\ before the space)"},
    {"edges.xls", "edges.xlsx", "Edges", false, true, {}, kWidth},
    {"fills.xls", "fills.xlsx", "Fills", false, true, {"B4", "B5", "B6", "B7"},
     "pattern fills become solid fills of a mixed colour"},
    {"form_borders.xls", "form_borders.xlsx", "点検表", false, true, {"F16", "F17", "F18"}, "slantDashDot becomes mediumDashDot"},
    {"form_borders.xls", "form_borders_strict.xlsx", "点検表", false, true, {"F16", "F17", "F18"},
     "the same twin in the strict namespaces"},
    {"form_texts.xls", "form_texts.xlsx", "報告書", false, true, {"B2", "C2", "D2", "E2", "F2", "F3", "C6", "E9", "D10"},
     "centre across selection becomes a merged area; accounting underlines become plain ones; number formats rewritten"},
    {"formulas_xlwt.xls", "formulas_xlwt.xlsx", "Formulas", false, true, {"B3", "B4"},
     "truth values become the numbers 1 and 0"},
    {"grid_arial.xls", "grid_arial.xlsx", "Grid", false, true, {}, kWidth},
    {"grid_jp_font.xls", "grid_jp_font.xlsx", "Grid", false, true, {}, kWidth},
    {"lo_fills.xls", "lo_fills.xlsx", "塗り", true},
    {"lo_form.xls", "lo_form.xlsx", "罫線", true},
    {"lo_form.xls", "lo_form.xlsx", "文字", true},
    {"lo_formulas.xls", "lo_formulas.xlsx", "Formulas", true},
    {"lo_formulas.xls", "lo_formulas.xlsx", "一覧 表", true},
    {"lo_formulas.xls", "lo_formulas.xlsx", "保護シート", true},
    {"long_strings.xls", "long_strings.xlsx", "Long", false, true, {}, kWidth},
    {"merges.xls", "merges.xlsx", "Merges", false, true, {"IU2", "C65534", "B65535", "C65535"},
     "the reshaping deletes column IV and row 65536 of an .xls but not of a package, so areas there stay whole"},
    {"protected.xls", "protected.xlsx", "保護", false, true, {}, kWidth},
    {"protected.xls", "protected.xlsx", "Open", false, true, {}, kWidth},
    {"rich_text.xls", "rich_text.xlsx", "Rich", false, true, {"B4"}, "accounting underlines become plain ones"},
    {"sheets.xls", "sheets.xlsx", "見積書", false, true, {}, kWidth},
    {"sheets.xls", "sheets.xlsx", "隠し", false, true, {}, kWidth},
    {"values.xls", "values.xlsx", "Values", false, true, {"F3", "G3", "F4", "F5", "G5", "G6", "F7", "F8", "F9"},
     "number formats rewritten, the colour keywords of one dropped"},
};

// A dump line without the fonts' names, its stretches of equal fonts joined again: where the
// machine lacks a font, LibreOffice writes the one it put in its place (ＭＳ Ｐゴシック becomes
// Noto Sans CJK SC here), and it may give the Japanese characters of a text a run of their own.
std::string WithoutFontNames(const std::string& line) {
  static const std::regex name(",?\"name\":\"[^\"]*\"");
  static const std::regex stretch("\\{\"from\":(\\d+),\"to\":(\\d+),([^}]*)\\}");
  const std::string plain = std::regex_replace(line, name, "");
  const auto begin = plain.find("\"fonts\":[");
  if (begin == std::string::npos) return plain;
  const auto end = plain.find(']', begin);
  const std::string fonts = plain.substr(begin, end - begin);
  std::string joined, lastRest, lastFrom, lastTo;
  const auto flush = [&] {
    if (!lastFrom.empty()) joined += (joined.empty() ? "" : ",") + ("{" + lastFrom + "-" + lastTo + ":" + lastRest + "}");
  };
  for (std::sregex_iterator it(fonts.begin(), fonts.end(), stretch), done; it != done; ++it) {
    if (!lastFrom.empty() && (*it)[3] == lastRest) {
      lastTo = (*it)[2];
      continue;
    }
    flush();
    lastFrom = (*it)[1];
    lastTo = (*it)[2];
    lastRest = (*it)[3];
  }
  flush();
  return plain.substr(0, begin) + "\"fonts\":[" + joined + plain.substr(end);
}

// The dump line's cell, as "row,column" of the dump's numbering.
std::string CellKey(const std::string& line) {
  const auto row = line.find("\"row\":");
  const auto column = line.find("\"column\":");
  if (row == std::string::npos || column == std::string::npos) return {};
  return std::to_string(std::stoi(line.substr(row + 6))) + "," + std::to_string(std::stoi(line.substr(column + 9)));
}

TEST(PackageTwins, TheXlsAndItsPackageAnswerAlikeWhereLibreOfficeKeptEverything) {
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(std::string(twin.package) + " / " + twin.sheet + (*twin.why != '\0' ? std::string(": ") + twin.why : ""));
    const auto xls = OpenWorkbook(XlsFixture(twin.xls));
    const auto package = OpenWorkbook(PackageFixture(twin.package));
    ASSERT_EQ(package->SheetNames(), xls->SheetNames());
    Worksheet& xlsSheet = xls->Worksheets(twin.sheet);
    Worksheet& packageSheet = package->Worksheets(twin.sheet);
    EXPECT_EQ(packageSheet.Limits(), kPackageSheetLimits);

    // Every answer over the .xls's area (a protected sheet keeps its stored numbering).
    const bool prepared = Prepare(xlsSheet);
    ASSERT_EQ(Prepare(packageSheet), prepared);
    // Sheets used to their far edge (merges.xls, edges.xls) are compared over their first
    // rows and columns: the whole grid would be millions of lines.
    CellArea area = UsedArea(xlsSheet);
    area.lastRow = std::min(area.lastRow, 120);
    area.lastColumn = std::min(area.lastColumn, 40);
    std::set<std::string> skipped;
    for (const std::string& reference : twin.lostCells) {
      xlsx::CellReference cell;
      ASSERT_TRUE(xlsx::ParseCellReference(reference, cell)) << reference;
      const int shift = prepared ? 1 : 0;
      skipped.insert(std::to_string(cell.row + shift) + "," + std::to_string(cell.column + shift));
    }
    const std::vector<std::string> expected = DumpLines(xlsSheet, prepared, &area);
    const std::vector<std::string> actual = DumpLines(packageSheet, prepared, &area);
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::string key = CellKey(expected[i]);
      if (skipped.count(key) != 0) continue;
      if (twin.defaultWidthLost && expected[i].rfind("{\"columnWidths\"", 0) == 0) continue;
      EXPECT_EQ(WithoutFontNames(actual[i]), WithoutFontNames(expected[i]));
      ++compared;
    }
    EXPECT_GT(compared, 2u);

    if (twin.sameScript) {
      // A run that stops (a protected sheet, an error value in a cell) stops alike for both.
      std::string xlsFailure, packageFailure;
      const std::string script = ConvertToScript(XlsFixture(twin.xls), twin.sheet, &xlsFailure);
      EXPECT_EQ(ConvertToScript(PackageFixture(twin.package), twin.sheet, &packageFailure), script);
      EXPECT_EQ(packageFailure, xlsFailure);
    }
  }
}

// The strict twin of an openpyxl package (namespaces and relationship types rewritten) is the
// same workbook.
TEST(PackageTwins, StrictAndTransitionalNamespacesReadAlike) {
  const auto transitional = OpenWorkbook(PackageFixture("texts.xlsx"));
  const auto strict = OpenWorkbook(PackageFixture("texts_strict.xlsx"));
  Worksheet& strictSheet = strict->Worksheets("Texts");
  Worksheet& transitionalSheet = transitional->Worksheets("Texts");
  ASSERT_TRUE(Prepare(strictSheet) && Prepare(transitionalSheet));
  EXPECT_EQ(DumpLines(strictSheet, true), DumpLines(transitionalSheet, true));
  EXPECT_EQ(ConvertToScript(PackageFixture("texts_strict.xlsx"), "Texts"),
            ConvertToScript(PackageFixture("texts.xlsx"), "Texts"));
}

}  // namespace
}  // namespace gridwright::host::testing
