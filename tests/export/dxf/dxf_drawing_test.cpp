// The DXF writer, read back by ezdxf as a CAD program would read it.
#include "export/dxf/dxf_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/common/mtext_format.h"
#include "export/dxf/dxf_text_codes.h"
#include "tests/export/dxf_read_back.h"

namespace gridwright::dxf {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

namespace fs = std::filesystem;

class DxfDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gridwright-dxf-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::vector<std::string> ReadBack(const fs::path& file) { return testing_support::ReadBackDxf(file); }

  static engine::DrawingPreamble Preamble() {
    engine::DrawingPreamble p;
    p.textLayer = "文字";
    p.lineLayer = "罫線";
    p.horizontalTextStyle = "Standard";
    p.verticalTextStyle = "@Standard";
    p.font = "ＭＳ Ｐゴシック";
    p.alternateLineLayer = "罫線";
    p.width = 306.708f;
    p.height = 135;
    p.scale = 1;
    return p;
  }

  fs::path dir_;
};

TEST_F(DxfDrawingTest, CadProgramReadsLayersStylesLinesAndTextsAsDrawn) {
  const fs::path file = dir_ / "表.dxf";
  DxfDrawing dxf(file);
  dxf.Begin(Preamble());
  dxf.SwitchLayer("罫線");
  dxf.Line(0, 30, 120.5f, 30);
  dxf.SwitchLayer("");  // an unrecognised border style keeps the layer
  dxf.Line(120.5f, 0, 120.5f, 51.118f);
  dxf.SwitchLayer("文字");
  dxf.Text(engine::MultilineText{2, 2, "TL", 0, "Standard", 7.7f, "1.0x", 0,
                                 "\\C1;赤{\\A2;{\\H0.5X;2}}\\L下線\\l\n二行目 \\{x\\}"});
  dxf.Text(engine::MultilineText{304.708f, 133, "BR", 270, "@Standard", 7.7f, "", 57, "縦"});
  dxf.Text(engine::SingleLineText{"Standard", "既定値", 2, 20.5f, 7.7f, 0, "ABC"});
  dxf.Text(engine::SingleLineText{"Standard", "C", 60.5f, 31.75f, 7.7f, 0, "中央"});
  dxf.Text(engine::SingleLineText{"Standard", "R", 100, 31.75f, 7.7f, 45, "右"});
  dxf.Text(engine::SingleLineText{"@Standard", "TL", 2, 2, 7.7f, 270, "上"});
  dxf.Text(engine::SingleLineText{"Standard", "MC", 50, 40, 7.7f, 0, "¥100 ©"});
  dxf.End();

  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(dir_ / "表.dxf.part"));
  const auto lines = ReadBack(file);
  EXPECT_THAT(lines, IsSupersetOf(std::vector<std::string>{
      "version AC1015",
      "codepage ANSI_932",
      "extmin 0,-135",
      "extmax 306.708,0",
      "limmax 306.708,0",
      "layer 0",
      "layer 文字",
      "layer 罫線",
      "layer FILL",
      "lwdisplay 1",
      // Named after the fonts LibreCAD and QCAD look up by the style's name; the TrueType
      // font for AutoCAD by its file and family.
      "style kst32b font msgothic.ttc family ＭＳ Ｐゴシック",
      "style unicode font msgothic.ttc family @ＭＳ Ｐゴシック",
      "audit errors 0 fixes 0",
  }));
  std::vector<std::string> entities;
  for (const auto& line : lines)
    if (line.rfind("LINE", 0) == 0 || line.rfind("MTEXT", 0) == 0 || line.rfind("TEXT", 0) == 0)
      entities.push_back(line);
  EXPECT_THAT(entities, ElementsAre(
      "LINE 罫線 0,-30 120.5,-30 BYLAYER 18",
      "LINE 罫線 120.5,0 120.5,-51.118 BYLAYER 18",
      // Relative heights in the documented lower-case form.
      "MTEXT 文字 2,-2 attach 1 angle 0 style kst32b height 7.7 spacing 1/1 width 0 text "
      "\\C1;赤{\\A2;{\\H0.5x;2}}\\L下線\\l\\P二行目 \\{x\\}",
      "MTEXT 文字 304.708,-133 attach 9 angle 270 style unicode height 7.7 spacing 1/1 width 57 text 縦",
      "TEXT 文字 2,-20.5 align 0/0 - angle 0 style kst32b height 7.7 text ABC",
      "TEXT 文字 60.5,-31.75 align 1/0 60.5,-31.75 angle 0 style kst32b height 7.7 text 中央",
      "TEXT 文字 100,-31.75 align 2/0 100,-31.75 angle 45 style kst32b height 7.7 text 右",
      "TEXT 文字 2,-2 align 0/3 2,-2 angle 270 style unicode height 7.7 text 上",
      "TEXT 文字 50,-40 align 1/2 50,-40 angle 0 style kst32b height 7.7 text ¥100 ©"));

  // The texts are pure ASCII, so that every reader decodes them alike, whatever code page it
  // assumes; only the table names are in the file's code page.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_THAT(bytes, HasSubstr("\\U+8D64"));               // 赤
  EXPECT_THAT(bytes, ::testing::Not(HasSubstr("\x90\xD4")));  // 赤 in code page 932
}

TEST_F(DxfDrawingTest, LongTextsAndOddNamesSurviveIntact) {
  // Over 250 bytes of escapes, split into several groups; a layer name outside code page 932
  // and the same layer spelt in another case; both styles under one name, in the script's names.
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += (i % 7 == 0) ? "a" : "表";
  auto preamble = Preamble();
  preamble.textLayer = "Text😀";
  preamble.lineLayer = "TEXT😀";  // the same layer as far as a CAD program is concerned
  preamble.horizontalTextStyle = "縦横";
  preamble.verticalTextStyle = "縦横";
  preamble.alternateLineLayer = "他:線";
  const fs::path file = dir_ / "long.dxf";
  DxfDrawing dxf(DxfOptions{file, DxfProfile::Full, DxfStyleNames::Script, false, "FILL", {}});
  dxf.Begin(preamble);
  dxf.SwitchLayer("text😀");
  dxf.Text(engine::MultilineText{1, 1, "MC", 0, "縦横", 10, "1.25x", 0, longText});
  dxf.SwitchLayer("他:線");
  dxf.Line(0, 0, 300, 130);
  dxf.End();

  const auto lines = ReadBack(file);
  EXPECT_THAT(lines, IsSupersetOf(std::vector<std::string>{
      "layer Text_",
      "layer 他_線",
      "style 縦横 font msgothic.ttc family @ＭＳ Ｐゴシック",
      "style Standard font txt",
      "MTEXT Text_ 1,-1 attach 5 angle 0 style 縦横 height 10 spacing 1/1.25 width 0 text " + longText,
      "LINE 他_線 0,0 300,-130 BYLAYER 18",
      "audit errors 0 fixes 0",
  }));
  EXPECT_THAT(lines, ::testing::Not(Contains("layer TEXT_")));
  EXPECT_THAT(lines, ::testing::Not(Contains("layer FILL")));  // no fills asked for
}

TEST_F(DxfDrawingTest, BorderStylesAsWeightsLinetypesAndDoubleLinesOverFills) {
  const fs::path file = dir_ / "styles.dxf";
  DxfDrawing dxf(file);
  auto preamble = Preamble();
  preamble.scale = 2;  // a sheet pixel is 1.5 drawing units
  dxf.Begin(preamble);
  ASSERT_TRUE(dxf.WantsFills());
  dxf.Fill({10, 20, 60, 40, 255 + 256 * 128});  // orange-ish red + 256 green
  dxf.SwitchLayer("罫線");
  // A row line of three looks: thin, medium dashed, thick.
  const engine::BorderStretch row[] = {{{1, 2}, 20, 40}, {{-4115, -4138}, 40, 40}, {{1, 4}, 60, 40}};
  dxf.Border({0, 40, 60, 40, row});
  // A double row line, then a vertical hairline across it and a dotted one ending on it.
  const engine::BorderStretch doubled[] = {{{-4119, 4}, 60, 80}};
  dxf.Border({0, 80, 60, 80, doubled});
  const engine::BorderStretch hair[] = {{{1, 1}, 30, 100}};
  dxf.Border({30, 60, 30, 100, hair});
  const engine::BorderStretch dotted[] = {{{-4118, 2}, 50, 80}};
  dxf.Border({50, 60, 50, 80, dotted});
  dxf.End();

  const auto lines = ReadBack(file);
  std::vector<std::string> drawn;
  for (const auto& line : lines)
    if (line.rfind("LINE", 0) == 0 || line.rfind("HATCH", 0) == 0) drawn.push_back(line);
  EXPECT_THAT(drawn, ElementsAre(
      "HATCH FILL solid 1 aci 30 #ff8000 10,-20 60,-20 60,-40 10,-40",
      "LINE 罫線 0,-40 20,-40 BYLAYER 18",
      "LINE 罫線 20,-40 40,-40 SHEET_MEDIUM_DASH 35",
      "LINE 罫線 40,-40 60,-40 BYLAYER 53",
      "LINE 罫線 0,-81.5 60,-81.5 BYLAYER 18",  // a sheet pixel below and above
      "LINE 罫線 0,-78.5 60,-78.5 BYLAYER 18",
      "LINE 罫線 30,-60 30,-78.5 BYLAYER 9",    // the gap between the two is left out
      "LINE 罫線 30,-81.5 30,-100 BYLAYER 9",
      "LINE 罫線 50,-60 50,-78.5 SHEET_DOT 18"));
  EXPECT_THAT(lines, IsSupersetOf(std::vector<std::string>{"linetype SHEET_DOT", "audit errors 0 fixes 0"}));
}

// Every character half an em wide, no descent: positions that can be worked out by hand.
class HalfEmMetrics final : public exporting::LayoutMetrics {
 public:
  double Advance(std::string_view utf8, double em) override {
    return 0.5 * em * static_cast<double>(exporting::CodePoints(utf8).size());
  }
  double DescentRatio() override { return 0; }
};

TEST_F(DxfDrawingTest, PlainProfileWritesEachRunAsItsOwnTextWithoutCodes) {
  const fs::path file = dir_ / "plain.dxf";
  DxfOptions options{file, DxfProfile::Plain, DxfStyleNames::Readers, true, "FILL", {}};
  options.layoutMetrics = [](const std::string&) { return std::make_unique<HalfEmMetrics>(); };
  DxfDrawing dxf(std::move(options));
  dxf.Begin(Preamble());
  dxf.SwitchLayer("文字");
  // Height 7 gives an em of 10: each character 5 wide. Top left at (10, 20): the first base
  // line 7 below. A red run, an underlined one, a full-width blank, a superscript.
  dxf.Text(engine::MultilineText{10, 20, "TL", 0, "Standard", 7, "", 0, "ab\\C1;赤\\C0;\\L下線\\l　x{\\A2;{\\H0.5x;2}}"});
  // Turned a quarter: the runs go up the sheet from the insertion point.
  dxf.Text(engine::SingleLineText{"Standard", "既定値", 100, 100, 7, 90, "上へ"});
  dxf.End();

  const auto lines = ReadBack(file);
  std::vector<std::string> drawn;
  for (const auto& line : lines)
    if (line.rfind("TEXT", 0) == 0 || line.rfind("LINE", 0) == 0 || line.rfind("MTEXT", 0) == 0) drawn.push_back(line);
  EXPECT_THAT(drawn, ElementsAre(
      "TEXT 文字 10,-27 align 0/0 - angle 0 style kst32b height 7 text ab",
      "TEXT 文字 20,-27 align 0/0 - angle 0 style kst32b height 7 text 赤 colour 1",
      "TEXT 文字 25,-27 align 0/0 - angle 0 style kst32b height 7 text 下線",
      "LINE 文字 25,-28.4 35,-28.4",  // the underline, a fifth of the height below the base line
      "TEXT 文字 40,-27 align 0/0 - angle 0 style kst32b height 7 text x",  // after the blank's em
      "TEXT 文字 45,-23.5 align 0/0 - angle 0 style kst32b height 3.5 text 2",  // raised to the top
      "TEXT 文字 100,-100 align 0/0 - angle 90 style kst32b height 7 text 上へ"));
  EXPECT_THAT(lines, Contains("audit errors 0 fixes 0"));
}

TEST_F(DxfDrawingTest, UnwritableFolderFailsAtBeginNamingTheFile) {
  const fs::path file = dir_ / "missing" / "out.dxf";
  DxfDrawing dxf(file);
  try {
    dxf.Begin(Preamble());
    FAIL() << "no error";
  } catch (const DxfWriteError& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.string()));
  }
}

TEST_F(DxfDrawingTest, RunThatStopsEarlyLeavesTheEarlierFileAlone) {
  const fs::path file = dir_ / "keep.dxf";
  std::ofstream(file) << "earlier";
  {
    DxfDrawing dxf(file);
    dxf.Begin(Preamble());
    dxf.Line(0, 0, 1, 1);
  }  // no End: the run ended on an error value
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST(DxfTextCodes, ChunksNeverCutAnEscape) {
  // "a" then escapes of seven bytes: no piece ends inside one.
  const std::string text = EncodeGroupText("a表表表", false);
  ASSERT_EQ(text, "a\\U+8868\\U+8868\\U+8868");
  EXPECT_THAT(SplitIntoChunks(text, 10), ElementsAre(text.substr(0, 8), text.substr(8, 7), text.substr(15)));
  EXPECT_THAT(SplitIntoChunks(text, 3), ElementsAre(text.substr(0, 1), text.substr(1, 7), text.substr(8, 7),
                                                    text.substr(15)));
}

TEST(DxfTextCodes, HeightFactorsInLowerCaseOnlyInCodes) {
  EXPECT_EQ(WithLowerCaseHeightFactors("{\\H0.5X;2}\\\\H1X;\\H3.5;X"), "{\\H0.5x;2}\\\\H1X;\\H3.5;X");
}

}  // namespace
}  // namespace gridwright::dxf
