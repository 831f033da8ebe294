// Whole conversions of fixture workbooks with the DXF and picture outputs beside the script,
// as the command line runs them.
#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert_batch.h"
#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "export/picture/gui_application.h"
#include "platform/cp932.h"
#include "tests/export/dxf_read_back.h"

namespace gridwright::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const fs::path kFixtures = fs::path(GRIDWRIGHT_FIXTURES_DIR) / "xls";

// Binary mode keeps the line ends as they are, which the byte-for-byte comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Decodes the script from code page 932 first, so that Japanese text can be compared as UTF-8.
// Carriage returns at a line's end are dropped, however many there are, and empty lines are kept.
std::vector<std::string> ScriptLines(const fs::path& script) {
  std::vector<std::string> lines;
  std::istringstream in(platform::FromCp932(ReadFile(script)));
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The source text is kept beside the numbers so that a failed check can name the line.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
};

// "x1,y1 x2,y2" (the script's LINE and the read-back DXF alike).
Segment ParseSegment(const std::string& text) {
  Segment s;
  s.text = text;
  // Reading stops after the fourth number, so the linetype and weight that follow in a DXF line
  // are ignored. Coordinates that cannot be read stay 0.
  std::sscanf(text.c_str(), "%lf,%lf %lf,%lf", &s.x1, &s.y1, &s.x2, &s.y2);
  return s;
}

// Whether lines of `strokes` lie along `line` (on it or within the spacing of a double line
// beside it) from one end to the other.
bool Covered(const Segment& line, const std::vector<Segment>& strokes) {
  // A line without length counts as both, so it never reaches the division by length below.
  const bool horizontal = line.y1 == line.y2, vertical = line.x1 == line.x2;
  if (!horizontal && !vertical) {
    // A diagonal: most of its length in strokes on it (the gaps of double lines it crosses left out).
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1, length = std::hypot(dx, dy);
    // The cross product over the length is the point's distance from the endless line through both
    // ends.
    const auto off = [&](double x, double y) { return std::abs((x - line.x1) * dy - (y - line.y1) * dx) / length; };
    double on = 0;
    for (const Segment& s : strokes)
      if (off(s.x1, s.y1) < 0.01 && off(s.x2, s.y2) < 0.01) on += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // The lower limit leaves room for gaps, the upper one rejects strokes drawn twice. For a
    // length of 100, strokes adding up to 95 pass, while 190 from a doubled line fail.
    return on > 0.8 * length && on < 1.01 * length;
  }
  const double at = horizontal ? line.y1 : line.x1;
  double from = horizontal ? std::min(line.x1, line.x2) : std::min(line.y1, line.y2);
  const double to = horizontal ? std::max(line.x1, line.x2) : std::max(line.y1, line.y2);
  std::vector<std::pair<double, double>> spans;
  for (const Segment& s : strokes) {
    // The limit of 1.6 takes in both strokes of a double line: for a line at -40, strokes at -41.5
    // and -38.5 count and one at -42 does not.
    if (horizontal && s.y1 == s.y2 && std::abs(s.y1 - at) < 1.6) spans.emplace_back(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
    if (vertical && s.x1 == s.x2 && std::abs(s.x1 - at) < 1.6) spans.emplace_back(std::min(s.y1, s.y2), std::max(s.y1, s.y2));
  }
  // The walk below moves the covered end forward in one pass, so spans must come in order of their
  // start. For a line from 0 to 100, spans 0 to 40 and 42 to 100 carry it to 40, then 100; had the
  // second begun at 45, it would stop at 40.
  std::sort(spans.begin(), spans.end());
  // A gap of a double line's width may be left where the line crosses a double one.
  for (const auto& [a, b] : spans)
    if (a <= from + 3.1 && b > from) from = b;
  // The far end gets the same allowance as a gap, as the line may end at a double one.
  return from >= to - 3.1;
}

// Gives each test an empty folder and one way to run a conversion. The process number in the
// folder's name keeps test programs running at the same time apart.
class ExportConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs a GUI application object before it can draw text, so this comes ahead of any
    // picture output.
    picture::EnsureGuiApplication();
    dir_ = fs::temp_directory_path() / ("gridwright-export-e2e-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process number may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each call replaces err_, so it holds the messages of the latest conversion only. Normal output
  // is dropped.
  int Convert(ConvertOptions options) {
    std::ostringstream out, err;
    const int code = RunConvert(options, out, err);
    err_ = err.str();
    return code;
  }

  fs::path dir_;
  std::string err_;
};

TEST_F(ExportConversionTest, DxfHoldsTheScriptsLinesAndAsManyTexts) {
  // form_texts.xls runs in both text modes, so the counts below are compared for MTEXT and for
  // TEXT commands.
  const struct {
    const char* workbook;
    bool mtextOnly;
  } cases[] = {{"form_borders.xls", true}, {"form_texts.xls", true}, {"form_texts.xls", false}, {"lo_form.xls", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.workbook) + (c.mtextOnly ? " mtext" : " dynamic"));
    ConvertOptions options;
    options.workbook = (kFixtures / c.workbook).string();
    options.mtextOnly = c.mtextOnly;
    options.output = (dir_ / "scriptC.scr").string();
    options.dxf = (dir_ / "out.dxf").string();
    ASSERT_EQ(Convert(options), kExitDone) << err_;

    // The script's LINE commands; the DXF strokes them in the borders' styles, so each script
    // line is covered by DXF lines along it (a double line by the two beside it).
    std::vector<Segment> scriptLines;
    std::size_t mtexts = 0, texts = 0;
    for (const auto& line : ScriptLines(options.output)) {
      if (line.rfind("LINE ", 0) == 0) scriptLines.push_back(ParseSegment(line.substr(5)));
      if (line.rfind("-MTEXT ", 0) == 0) ++mtexts;
      if (line.rfind("TEXT S ", 0) == 0) ++texts;
    }
    std::vector<Segment> dxfLines;
    std::size_t dxfMtexts = 0, dxfTexts = 0;
    const auto dump = testing_support::ReadBackDxf(options.dxf);
    for (const auto& line : dump) {
      // 12 is the length of the prefix, which leaves the coordinates at the front for
      // ParseSegment.
      if (line.rfind("LINE KEISEN ", 0) == 0) dxfLines.push_back(ParseSegment(line.substr(12)));
      if (line.rfind("MTEXT MOJI ", 0) == 0) ++dxfMtexts;
      if (line.rfind("TEXT MOJI ", 0) == 0) ++dxfTexts;
    }
    for (const Segment& line : scriptLines) EXPECT_TRUE(Covered(line, dxfLines)) << line.text;
    // A border may take several strokes, as a double line does, so the DXF may hold more lines
    // than the script but not fewer.
    EXPECT_GE(dxfLines.size(), scriptLines.size());
    EXPECT_FALSE(scriptLines.empty());
    EXPECT_EQ(dxfMtexts, mtexts);
    EXPECT_EQ(dxfTexts, texts);
    // Without a minimum, a conversion that wrote no texts at all would pass the two equal counts
    // above.
    EXPECT_GT(mtexts + texts, 3u);
    EXPECT_THAT(dump, Contains("audit errors 0 fixes 0"));
    EXPECT_THAT(dump, Contains("style kst32b font msgothic.ttc family ＭＳ Ｐゴシック"));
  }
}

TEST_F(ExportConversionTest, PlainDxfCarriesNoInlineCodes) {
  ConvertOptions options;
  options.workbook = (kFixtures / "form_texts.xls").string();
  options.output = (dir_ / "plain.scr").string();
  options.dxf = (dir_ / "plain.dxf").string();
  options.plainDxf = true;
  ASSERT_EQ(Convert(options), kExitDone) << err_;
  std::size_t texts = 0, underlines = 0, coloured = 0;
  for (const auto& line : testing_support::ReadBackDxf(options.dxf)) {
    EXPECT_THAT(line, ::testing::Not(StartsWith("MTEXT")));
    if (line.rfind("TEXT MOJI ", 0) == 0) {
      ++texts;
      // Skips the six characters of " text " to reach the content, so the searches below do not
      // look at the layer or style names.
      const std::string text = line.substr(line.find(" text ") + 6);
      // No code letters: every backslash and brace of the sheet's texts is its own character.
      EXPECT_EQ(text.find("\\L"), std::string::npos) << line;
      EXPECT_EQ(text.find("\\C"), std::string::npos) << line;
      EXPECT_EQ(text.find("\\H"), std::string::npos) << line;
      if (line.find(" colour ") != std::string::npos) ++coloured;
    }
    // Plain text has no code for underlining, so underlines arrive as lines on the text layer.
    if (line.rfind("LINE MOJI ", 0) == 0) ++underlines;
    if (line.rfind("audit", 0) == 0) {
      EXPECT_EQ(line, "audit errors 0 fixes 0");
    }
  }
  EXPECT_GT(texts, 10u);
  EXPECT_EQ(underlines, 2u);  // the single and the double underline of form_texts.xls (\\L下線\\l twice)
  EXPECT_GE(coloured, 1u);
}

TEST_F(ExportConversionTest, FurtherOutputsLeaveTheScriptByteForByte) {
  ConvertOptions options;
  options.workbook = (kFixtures / "form_texts.xls").string();
  options.output = (dir_ / "alone.scr").string();
  ASSERT_EQ(Convert(options), kExitDone) << err_;
  // The same options go on with a new script name and three more outputs; whatever differs between
  // the two scripts must come from those outputs.
  options.output = (dir_ / "beside.scr").string();
  options.dxf = (dir_ / "f.dxf").string();
  options.svg = (dir_ / "f.svg").string();
  options.png = (dir_ / "f.png").string();
  options.pngWidth = 500;
  ASSERT_EQ(Convert(options), kExitDone) << err_;
  EXPECT_EQ(ReadFile(dir_ / "alone.scr"), ReadFile(dir_ / "beside.scr"));
  EXPECT_EQ(QImage(QString::fromStdString(options.png)).width(), 500);
  EXPECT_THAT(ReadFile(options.svg), HasSubstr("<svg"));
}

TEST_F(ExportConversionTest, NoScriptWritesOnlyTheOtherOutputs) {
  ConvertOptions options;
  options.workbook = (kFixtures / "form_borders.xls").string();
  // The script's path is set on purpose: noScript has to win over it.
  options.output = (dir_ / "never.scr").string();
  options.noScript = true;
  options.png = (dir_ / "only.png").string();
  ASSERT_EQ(Convert(options), kExitDone) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "never.scr"));
  EXPECT_TRUE(fs::exists(dir_ / "only.png"));

  // An output into a missing folder fails before the run touches anything.
  options.noScript = false;
  // The script is asked for again, so its absence afterwards shows that the run stopped before
  // writing anything, not that it was switched off.
  options.dxf = (dir_ / "missing" / "x.dxf").string();
  EXPECT_EQ(Convert(options), kExitOutputFailed);
  EXPECT_THAT(err_, HasSubstr("missing/x.dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "never.scr"));
}

TEST_F(ExportConversionTest, BatchConvertsEveryWorkbookPastTheOnesThatFail) {
  const fs::path books = dir_ / "books";
  fs::create_directories(books);
  fs::copy_file(kFixtures / "form_borders.xls", books / "a.xls");
  fs::copy_file(kFixtures / "protected.xls", books / "b.xls");  // its first sheet is protected
  fs::copy_file(kFixtures / "bad" / "text.xls", books / "c.xls");
  // The upper-case extension must be accepted as well, while notes.txt must not be taken for a
  // workbook.
  fs::copy_file(kFixtures / "sheets.xls", books / "d.XLS");
  std::ofstream(books / "notes.txt") << "not a workbook";

  ConvertOptions options;
  options.dxf = (dir_ / "dxf").string();  // made by the batch
  // For a batch, the output and DXF options name folders, and the file names come from workbook
  // and sheet.
  options.output = (dir_ / "scripts").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunConvertBatch({books.string()}, false, options, out, err), kExitSomeFailed);
  std::vector<std::string> summary;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) summary.push_back(line);
  // Four workbooks and the closing count; a line for notes.txt would make it six.
  ASSERT_EQ(summary.size(), 5u) << out.str();
  EXPECT_THAT(summary[0], StartsWith("ok " + (books / "a.xls").string() + " [点検表] -> "));
  // The failure of the protected sheet names that sheet, whereas c.xls below fails with no sheet
  // name to show.
  EXPECT_THAT(summary[1], StartsWith("failed " + (books / "b.xls").string() + " [保護] (exit 5)"));
  EXPECT_THAT(summary[2], StartsWith("failed " + (books / "c.xls").string() + " (exit 3)"));
  EXPECT_THAT(summary[3], StartsWith("ok " + (books / "d.XLS").string() + " [見積書]"));
  EXPECT_EQ(summary[4], "converted 2, failed 2");
  EXPECT_TRUE(fs::exists(dir_ / "dxf" / "a_点検表.dxf"));
  EXPECT_TRUE(fs::exists(dir_ / "scripts" / "a_点検表.scr"));
  EXPECT_TRUE(fs::exists(dir_ / "dxf" / "d_見積書.dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "dxf" / "b_保護.dxf"));

  // Every sheet, each named after its workbook and sheet; names a file cannot hold are mended.
  std::ostringstream out2, err2;
  // The second argument now asks for every sheet. The folders still hold the first batch's files,
  // which must not stop the run.
  EXPECT_EQ(RunConvertBatch({(books / "d.XLS").string()}, true, options, out2, err2), kExitDone) << out2.str();
  EXPECT_THAT(out2.str(), HasSubstr("converted 6, failed 0"));
  EXPECT_TRUE(fs::exists(dir_ / "dxf" / "d_作業　日報.dxf"));
  // The folder and the extension are dropped, and the slash and colon of the sheet name become
  // underscores.
  EXPECT_EQ(OutputStem("x/y.xls", "a/b:c"), "y_a_b_c");
}

TEST_F(ExportConversionTest, BatchKeepsTheOutputsOfWorkbooksOfTheSameName) {
  // Two workbooks "grid.xls" whose first sheets are both "Grid" but are drawn differently.
  fs::create_directories(dir_ / "A");
  fs::create_directories(dir_ / "B");
  // Both copies would give the stem grid_Grid, so without a distinct name the second would
  // overwrite the first.
  fs::copy_file(kFixtures / "grid_arial.xls", dir_ / "A" / "grid.xls");
  fs::copy_file(kFixtures / "grid_jp_font.xls", dir_ / "B" / "grid.xls");
  ConvertOptions options;
  options.dxf = (dir_ / "dxf").string();
  options.output = (dir_ / "scripts").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunConvertBatch({(dir_ / "A" / "grid.xls").string(), (dir_ / "B" / "grid.xls").string()}, false, options,
                            out, err),
            kExitDone)
      << out.str() << err.str();
  std::vector<std::string> summary;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) summary.push_back(line);
  ASSERT_EQ(summary.size(), 3u) << out.str();
  EXPECT_EQ(summary[0], "ok " + (dir_ / "A" / "grid.xls").string() + " [Grid] -> " +
                            (dir_ / "scripts" / "grid_Grid.scr").string() + " " + (dir_ / "dxf" / "grid_Grid.dxf").string());
  // The script and the DXF share one suffix, so a workbook's outputs stay recognisable as a pair,
  // and the summary line says why it was added.
  EXPECT_EQ(summary[1], "ok " + (dir_ / "B" / "grid.xls").string() + " [Grid] -> " +
                            (dir_ / "scripts" / "grid_Grid_2.scr").string() + " " +
                            (dir_ / "dxf" / "grid_Grid_2.dxf").string() + " (grid_Grid と重なるため _2 を付けました)");

  // Each file holds its own workbook's drawing: the same as that workbook converted alone.
  for (const auto& [book, stem] : {std::pair{"A", "grid_Grid"}, std::pair{"B", "grid_Grid_2"}}) {
    ConvertOptions alone;
    alone.workbook = (dir_ / book / "grid.xls").string();
    alone.output = (dir_ / (std::string(book) + ".scr")).string();
    ASSERT_EQ(Convert(alone), kExitDone) << err_;
    // Comparing with a conversion run alone shows that the suffix went to the right workbook and
    // that nothing carried over from the one before.
    EXPECT_EQ(ReadFile(dir_ / "scripts" / (std::string(stem) + ".scr")), ReadFile(alone.output)) << book;
    EXPECT_TRUE(fs::exists(dir_ / "dxf" / (std::string(stem) + ".dxf"))) << book;
  }
  // The comparison above means something only if the two drawings differ; were they equal, swapped
  // files would go unnoticed.
  EXPECT_NE(ReadFile(dir_ / "A.scr"), ReadFile(dir_ / "B.scr"));
}

}  // namespace
}  // namespace gridwright::cli
