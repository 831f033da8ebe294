// The form of tests/fixtures/xls/sheet_look.xls (each property the sheet look draws) converted
// both ways. Its classic script is kept as the build before the sheet look wrote it, byte for
// byte; the sheet-look script is checked command by command.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "platform/cp932.h"
#include "test_files.h"

namespace gridwright::cli {
namespace {

using engine::testing_files::ReadBytes;
using engine::testing_files::TempDir;

const std::string kWorkbook = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/sheet_look.xls";
const std::string kClassicScript = std::string(GRIDWRIGHT_SOURCE_DIR) + "/tests/engine/expected/sheet_look.classic.scr";

// The script of the fixture in `look`, as UTF-8 lines.
std::vector<std::string> ScriptLines(engine::DrawingLook look, std::string* bytes = nullptr) {
  TempDir dir;
  ConvertOptions options;
  options.workbook = kWorkbook;
  options.output = (dir / "out.scr").string();
  options.look = look;
  std::ostringstream out, err;
  EXPECT_EQ(RunConvert(options, out, err), kExitDone) << err.str();
  const std::string script = ReadBytes(dir / "out.scr");
  if (bytes != nullptr) *bytes = script;
  std::vector<std::string> lines;
  std::istringstream in(platform::FromCp932(script));
  for (std::string line; std::getline(in, line);) {
    while (line.ends_with('\r')) line.pop_back();  // a LINE command ends with an extra Enter
    lines.push_back(line);
  }
  return lines;
}

TEST(SheetLookFixture, ClassicScriptStaysAsItWas) {
  std::string script;
  ScriptLines(engine::DrawingLook::Classic, &script);
  EXPECT_EQ(script, ReadBytes(kClassicScript)) << "the classic script of sheet_look.xls changed";
}

TEST(SheetLookFixture, ColumnsAreAsWideAsTheSheetDrawsThem) {
  // ＭＳ Ｐゴシック 11 (8-pixel digits), stored widths in characters with the padding:
  // margin 0, A 2 (16 px), B 14 (112 px), C-E 10 (80 px), F 1.5 (12 px), G hidden,
  // H 12 (96 px), I 0.5 (4 px, less than the padding): each pixel 0.75 pt.
  const std::vector<std::string> lines = ScriptLines(engine::DrawingLook::Sheet);
  const std::set<double> edges{0, 12, 96, 156, 216, 276, 285, 357, 360};
  bool zoomed = false;
  std::set<double> seen;
  const std::regex line(R"(LINE ([-0-9.]+),[-0-9.]+ ([-0-9.]+),[-0-9.]+)");
  for (const std::string& text : lines) {
    if (text.starts_with("ZOOM W ")) {
      EXPECT_EQ(text, "ZOOM W 0,0 360,-368.25");
      zoomed = true;
    }
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    for (int k : {1, 2}) {
      const double x = std::stod(m[k]);
      EXPECT_TRUE(edges.contains(x)) << text;
      seen.insert(x);
    }
  }
  EXPECT_TRUE(zoomed);
  EXPECT_TRUE(seen.contains(285) && seen.contains(357)) << "the narrow column F and H are drawn";
}

// The LINEs of a script as horizontal and vertical segments; true when two of one direction
// on one line share more than a point.
bool SomeLinesOverlap(const std::vector<std::string>& lines, std::string* which) {
  std::map<std::pair<bool, double>, std::vector<std::pair<double, double>>> segments;  // (vertical, place) -> spans
  const std::regex line(R"(LINE ([-0-9.]+),-([0-9.]+) ([-0-9.]+),-([0-9.]+))");
  for (const std::string& text : lines) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    const double x1 = std::stod(m[1]), y1 = std::stod(m[2]), x2 = std::stod(m[3]), y2 = std::stod(m[4]);
    if (y1 == y2) segments[{false, y1}].push_back(std::minmax(x1, x2));
    if (x1 == x2) segments[{true, x1}].push_back(std::minmax(y1, y2));
  }
  for (auto& [place, spans] : segments) {
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k)
      if (spans[k].first < spans[k - 1].second) {
        *which = (place.first ? "x " : "y ") + std::to_string(place.second);
        return true;
      }
  }
  return false;
}

TEST(SheetLookFixture, HiddenRowsAndColumnsLeaveNoDoubledLine) {
  // B16 in the hidden row 16 has a top and a bottom border, G2 in the hidden column G a left
  // and a right one: each pair lies on one place.
  std::string which;
  EXPECT_FALSE(SomeLinesOverlap(ScriptLines(engine::DrawingLook::Sheet), &which)) << which;
  EXPECT_TRUE(SomeLinesOverlap(ScriptLines(engine::DrawingLook::Classic), &which)) << "the classic drawing keeps both";
}

TEST(SheetLookFixture, FillsComeFirstAsSolidsOnTheFillLayer) {
  const std::vector<std::string> lines = ScriptLines(engine::DrawingLook::Sheet);
  std::vector<std::string> fills;
  for (const std::string& text : lines) {
    if (text.starts_with("LINE ")) break;
    if (text.starts_with("-LAYER M") || text.starts_with("CECOLOR") || text.starts_with("SOLID")) fills.push_back(text);
  }
  // D5 solid yellow, D6:E6 merged in palette colour 42 (#CCFFCC); rows 2 and 3 are 45 and
  // 30 pt high, the others 12.75.
  EXPECT_EQ(fills, (std::vector<std::string>{"-LAYER M FILL", "CECOLOR RGB:255,255,0",
                                             "SOLID 156,-100.5 216,-100.5 156,-113.25 216,-113.25",
                                             "CECOLOR RGB:204,255,204", "SOLID 156,-113.25 276,-113.25 156,-126 276,-126",
                                             "CECOLOR BYLAYER"}));
}

}  // namespace
}  // namespace gridwright::cli
