// The DXF writer, read back by ezdxf as a CAD program would read it.
#include "export/dxf/dxf_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    p.width = 306.708f;
    p.height = 135;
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
      "style Standard font ＭＳ Ｐゴシック",
      "style @Standard font @ＭＳ Ｐゴシック",
      "audit errors 0 fixes 0",
  }));
  std::vector<std::string> entities;
  for (const auto& line : lines)
    if (line.rfind("LINE", 0) == 0 || line.rfind("MTEXT", 0) == 0 || line.rfind("TEXT", 0) == 0)
      entities.push_back(line);
  EXPECT_THAT(entities, ElementsAre(
      "LINE 罫線 0,-30 120.5,-30",
      "LINE 罫線 120.5,0 120.5,-51.118",
      "MTEXT 文字 2,-2 attach 1 angle 0 style Standard height 7.7 spacing 1/1 width 0 text "
      "\\C1;赤{\\A2;{\\H0.5X;2}}\\L下線\\l\\P二行目 \\{x\\}",
      "MTEXT 文字 304.708,-133 attach 9 angle 270 style @Standard height 7.7 spacing 1/1 width 57 text 縦",
      "TEXT 文字 2,-20.5 align 0/0 - angle 0 style Standard height 7.7 text ABC",
      "TEXT 文字 60.5,-31.75 align 1/0 60.5,-31.75 angle 0 style Standard height 7.7 text 中央",
      "TEXT 文字 100,-31.75 align 2/0 100,-31.75 angle 45 style Standard height 7.7 text 右",
      "TEXT 文字 2,-2 align 0/3 2,-2 angle 270 style @Standard height 7.7 text 上",
      "TEXT 文字 50,-40 align 1/2 50,-40 angle 0 style Standard height 7.7 text ¥100 ©"));
}

TEST_F(DxfDrawingTest, LongTextsAndOddNamesSurviveIntact) {
  // Over 250 bytes of two-byte characters, split into several groups; a layer name outside
  // code page 932 (a name cannot carry the escape) and the same layer spelt in another case;
  // both styles under one name; a layer the preamble did not create.
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += (i % 7 == 0) ? "a" : "表";
  auto preamble = Preamble();
  preamble.textLayer = "Text😀";
  preamble.lineLayer = "TEXT😀";  // the same layer as far as a CAD program is concerned
  preamble.horizontalTextStyle = "縦横";
  preamble.verticalTextStyle = "縦横";
  const fs::path file = dir_ / "long.dxf";
  DxfDrawing dxf(file);
  dxf.Begin(preamble);
  dxf.SwitchLayer("text😀");
  dxf.Text(engine::MultilineText{1, 1, "MC", 0, "縦横", 10, "1.25x", 0, longText});
  dxf.SwitchLayer("他");
  dxf.Line(0, 0, 400, 300);
  dxf.End();

  const auto lines = ReadBack(file);
  EXPECT_THAT(lines, IsSupersetOf(std::vector<std::string>{
      "layer Text_",
      "layer 他",
      "style 縦横 font @ＭＳ Ｐゴシック",
      "style Standard font txt",
      "MTEXT Text_ 1,-1 attach 5 angle 0 style 縦横 height 10 spacing 1/1.25 width 0 text " + longText,
      "LINE 他 0,0 400,-300",
      "extmax 400,0",
      "extmin 0,-300",
      "audit errors 0 fixes 0",
  }));
  EXPECT_THAT(lines, ::testing::Not(Contains("layer TEXT_")));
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

TEST(DxfTextCodes, ChunksNeverCutATwoByteCharacter) {
  // "a" then two-byte characters: a limit of 4 bytes cannot end between the bytes of one.
  const std::string bytes = EncodeGroupText("a表表表", false);
  ASSERT_EQ(bytes.size(), 7u);
  EXPECT_THAT(SplitIntoChunks(bytes, 4), ElementsAre(bytes.substr(0, 3), bytes.substr(3, 4)));
  EXPECT_THAT(SplitIntoChunks(bytes, 1), ElementsAre(bytes.substr(0, 1), bytes.substr(1, 2),
                                                     bytes.substr(3, 2), bytes.substr(5, 2)));
}

}  // namespace
}  // namespace gridwright::dxf
