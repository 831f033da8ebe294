/*
 * Checks, byte for byte, the AutoCAD command script that the writer puts in a file, and the order
 * in which a fan-out passes calls to several drawings. Most cases hand a lambda to the fixture,
 * which runs it on a fresh writer, completes the file and returns what stands before the closing
 * zoom. Cases about the release form, old file content or write failures open the writer
 * themselves. Sheet y values grow downwards and are written with a minus sign, so a zero appears
 * as "-0". Line endings are part of the expected text: some commands end in CR LF, others in CR CR
 * LF.
 */
#include "engine/script_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/drawing_fan_out.h"
#include "platform/cp932.h"
#include "test_files.h"

namespace gridwright::engine {
namespace {

using testing_files::ReadBytes;
using testing_files::TempDir;

// Turns this source's UTF-8 literals into code page 932 bytes, so that Japanese names can be
// compared with the file's raw content.
std::string Sjis(const std::string& utf8) { return platform::ToCp932(utf8, platform::Unrepresentable::QuestionMark); }

DrawingPreamble ExamplePreamble() {
  DrawingPreamble p;
  p.textLayer = "文字";
  p.lineLayer = "罫線";
  p.horizontalTextStyle = "Standard";
  p.verticalTextStyle = "@Standard";
  p.font = "ＭＳ 明朝";
  p.width = 306.708f;
  p.height = 135;
  return p;
}

// What the writer wrote between Begin and End, without the preamble and the final zoom.
class ScriptWriterTest : public testing::Test {
 protected:
  // Runs the lambda on a new writer, then calls End itself, so the lambda must not. The closing
  // zoom is checked here for each case and cut off, which leaves only the commands under test.
  std::string Body(const std::function<void(ScriptWriter&)>& draw) {
    const auto path = dir_ / "body.scr";
    {
      // The block destroys the writer before the file is read back, so the read does not meet a
      // file still open for writing.
      ScriptWriter writer(path);
      draw(writer);
      writer.End();
    }
    std::string bytes = ReadBytes(path);
    const std::string zoom = "_ZOOM E\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - zoom.size()), zoom);
    return bytes.substr(0, bytes.size() - zoom.size());
  }
  // Made anew for each test, so fixed file names do not clash between tests. Two Body calls in one
  // test write the same file, the second replacing the first.
  TempDir dir_;
};

TEST_F(ScriptWriterTest, PreambleIsByteExact) {
  const std::string body = Body([](ScriptWriter& w) { w.Begin(ExamplePreamble()); });
  // The five blank lines after each font answer the remaining style prompts with their defaults.
  // With one fewer, the next command would be read as an answer. The vertical style gets the same
  // font with "@" in front.
  const std::string expected = "OSNAPCOORD 1\r\n" + Sjis("-layer n 文字 n 罫線 ") + "\r\n" +
                               "-style\r\nStandard\r\n" + Sjis("\"ＭＳ 明朝\"") + "\r\n" + "\r\n\r\n\r\n\r\n\r\n" +
                               "-style\r\n@Standard\r\n" + Sjis("\"@ＭＳ 明朝\"") + "\r\n" + "\r\n\r\n\r\n\r\n\r\n" +
                               "ZOOM W 0,0 306.708,-135\r\n";
  EXPECT_EQ(body, expected);
}

TEST_F(ScriptWriterTest, PreambleKeepsSpacesAndEmptyFontAndZoomsAnEmptySheetToZero) {
  DrawingPreamble p = ExamplePreamble();
  p.textLayer = " MO JI ";
  p.horizontalTextStyle = "My Style";
  p.font = "";
  p.width = 0;
  p.height = 0;
  const std::string body = Body([&](ScriptWriter& w) { w.Begin(p); });
  // The layer name's own leading and trailing spaces stay beside the separating ones, hence two
  // spaces on each side.
  EXPECT_NE(body.find(Sjis("-layer n  MO JI  n 罫線 \r\n")), std::string::npos);
  EXPECT_NE(body.find("-style\r\nMy Style\r\n\"\"\r\n"), std::string::npos);
  EXPECT_NE(body.find("-style\r\n@Standard\r\n\"@\"\r\n"), std::string::npos);
  EXPECT_TRUE(body.ends_with("\r\nZOOM W 0,0 0,-0\r\n"));
}

TEST_F(ScriptWriterTest, LayerSwitchesAndLinesCarryTheirOwnCarriageReturn) {
  const std::string body = Body([](ScriptWriter& w) {
    w.SwitchLayer("罫線");
    w.Line(0, 30, 120.5f, 30);
    w.SwitchLayer("");
    w.Line(51.118f, 0, 51.118f, 12.75f);
  });
  // A layer switch and a line both end in CR CR LF, unlike the preamble's commands. Line y 30 is
  // written as -30.
  EXPECT_EQ(body, Sjis("-LAYER S 罫線") + "\r\r\nLINE 0,-30 120.5,-30\r\r\n-LAYER S \r\r\nLINE 51.118,-0 51.118,-12.75\r\r\n");
}

TEST_F(ScriptWriterTest, SheetLookFillsAreSolidsOnTheFillLayerInTrueColourBeforeTheLines) {
  const auto fills = [](ScriptWriter& w) {
    EXPECT_TRUE(w.WantsFills());
    w.Fill({10, 5, 60, 17.75f, 0x00FFFF});  // yellow: red + 256 * green
    w.Fill({60, 5, 70, 17.75f, 0x00FFFF});  // the same colour is set once
    // Red is the lowest byte: 0xC16305 gives red 0x05 = 5, green 0x63 = 99 and blue 0xC1 = 193.
    w.Fill({0, 17.75f, 10, 30, 0xC16305});  // #0563C1
    w.SwitchLayer("罫線");
    w.Line(0, 30, 120.5f, 30);
  };
  const std::string body = Body([&](ScriptWriter& w) {
    // The fill layer is named before the fills, since a writer without one wants none. -LAYER M
    // makes the layer and also sets it current, so the solids need no switch.
    w.DrawFillsOn("塗り");
    fills(w);
  });
  // SOLID takes its corners in zigzag order, top left, top right, bottom left, bottom right; going
  // round the outline would draw a bow tie. The colour returns to BYLAYER before the switch to the
  // line layer, or the lines would take the last fill's colour.
  EXPECT_EQ(body, Sjis("-LAYER M 塗り") + "\r\r\nCECOLOR RGB:255,255,0\r\n" +
                      "SOLID 10,-5 60,-5 10,-17.75 60,-17.75\r\r\n" + "SOLID 60,-5 70,-5 60,-17.75 70,-17.75\r\r\n" +
                      "CECOLOR RGB:5,99,193\r\nSOLID 0,-17.75 10,-17.75 0,-30 10,-30\r\r\n" +
                      "CECOLOR BYLAYER\r\n" + Sjis("-LAYER S 罫線") + "\r\r\nLINE 0,-30 120.5,-30\r\r\n");
  // Without a fill layer (the classic drawing) the writer asks for no fills; a last fill sets
  // the colour back before the end.
  EXPECT_FALSE(ScriptWriter(dir_ / "plain.scr").WantsFills());
  const std::string last = Body([](ScriptWriter& w) {
    w.DrawFillsOn("FILL");
    w.Fill({0, 0, 1, 1, 255});
  });
  EXPECT_TRUE(last.ends_with("SOLID 0,-0 1,-0 0,-1 1,-1\r\r\nCECOLOR BYLAYER\r\n")) << last;
}

TEST_F(ScriptWriterTest, TextCommandsInTheirThreeForms) {
  MultilineText m;
  m.x = 2;
  m.y = 2;
  m.justification = "TL";
  m.style = "Standard";
  // The single-precision product is not exactly 7.7; writing seven significant digits gives "7.7".
  m.height = 11 * 0.7f;
  m.lineSpacingFactor = "1.0x";
  m.text = "ABC";
  SingleLineText s;
  s.style = "Standard";
  s.justification = "TL";
  s.x = 2;
  s.y = 2;
  s.height = 11 * 0.7f;
  s.text = "ABC";
  SingleLineText base = s;
  // This justification makes the classic form leave out the J option altogether.
  base.justification = "既定値";
  base.y = 20.5f;
  MultilineText noFactor = m;
  // Without a factor the A option stays, followed by two spaces.
  noFactor.lineSpacingFactor = "";
  noFactor.angle = 270;
  noFactor.width = 60.5f;

  const std::string body = Body([&](ScriptWriter& w) {
    w.Text(m);
    w.Text(s);
    w.Text(base);
    w.Text(noFactor);
  });
  EXPECT_EQ(body,
            "-MTEXT 2,-2 J TL R 0 S Standard H 7.7 L A 1.0x W 0 ABC\r\r\n"
            "TEXT S Standard J TL 2,-2 7.7 0 ABC\r\n"
            "TEXT S Standard 2,-20.5 7.7 0 ABC\r\n"
            "-MTEXT 2,-2 J TL R 270 S Standard H 7.7 L A  W 60.5 ABC\r\r\n");
}

// AutoCAD 2015 and later reuse the last TEXT justification when a TEXT names none: every TEXT
// names its own, and text evaluation is off before anything else.
TEST_F(ScriptWriterTest, Release2015FormNamesEveryJustificationAndTurnsTextEvaluationOff) {
  const auto path = dir_ / "2015.scr";
  SingleLineText centred;
  centred.style = "Standard";
  centred.justification = "C";
  centred.x = 10;
  centred.y = 5;
  centred.height = 7;
  // With text evaluation on, AutoCAD would run content that starts with "(" or "!" as AutoLISP.
  // Both texts are written unchanged, so the TEXTEVAL 0 at the head of the script is what keeps
  // them plain text.
  centred.text = "(setq a 1)";
  // The text without a justification of its own follows a centred one on purpose: that is where a
  // reused C would do harm. It is written as J Left.
  SingleLineText base = centred;
  base.justification = "既定値";
  base.text = "!a";
  {
    ScriptWriter writer(path, {}, ScriptForm::Release2015);
    writer.Begin(ExamplePreamble());
    writer.Text(centred);
    writer.Text(base);
    writer.End();
  }
  const std::string bytes = ReadBytes(path);
  EXPECT_TRUE(bytes.starts_with("TEXTEVAL 0\r\nOSNAPCOORD 1\r\n")) << bytes.substr(0, 40);
  EXPECT_NE(bytes.find("TEXT S Standard J C 10,-5 7 0 (setq a 1)\r\n"
                       "TEXT S Standard J Left 10,-5 7 0 !a\r\n"),
            std::string::npos);
}

TEST_F(ScriptWriterTest, ContentEscapesWhatCodePage932LacksAndNamesBecomeQuestionMarks) {
  MultilineText m;
  m.justification = "TL";
  m.style = "Stil\xc3\xa9";  // e acute in a style name
  // An escape holds four hex digits, so the emoji U+1F600 is written as its UTF-16 pair: 0xF600
  // above 0x10000 splits into D83D and DE00. The line feed passes through as it is.
  m.text = "a\xe2\x82\xac\n\xf0\x9f\x98\x80";  // euro sign, line feed, an emoji
  SingleLineText s;
  s.style = "Standard";
  s.justification = "C";
  s.text = "\xc3\xa9";
  const std::string body = Body([&](ScriptWriter& w) {
    w.SwitchLayer("L\xc3\xa9");
    w.Text(m);
    w.Text(s);
  });
  EXPECT_EQ(body,
            "-LAYER S L?\r\r\n"
            "-MTEXT 0,-0 J TL R 0 S Stil? H 0 L A  W 0 a\\U+20AC\n\\U+D83D\\U+DE00\r\r\n"
            "TEXT S Standard J C 0,-0 0 0 \\U+00E9\r\n");
}

TEST_F(ScriptWriterTest, YenSignInMultilineContentCannotOpenAFormatCode) {
  MultilineText m;
  m.justification = "TL";
  m.style = "Standard";
  // Code page 932 writes the yen sign as byte 0x5C, the backslash, which opens a format code in
  // MTEXT. It is therefore doubled there, while single-line text keeps one. The literal is split
  // because a hex escape would otherwise swallow the digits of "100".
  m.text = "\xc2\xa5" "100 \\P \xc2\xa5\xc2\xa5";  // the content's own codes stay as they are
  SingleLineText s;
  s.style = "Standard";
  s.justification = "既定値";
  s.text = "\xc2\xa5" "5";
  const std::string body = Body([&](ScriptWriter& w) {
    w.Text(m);
    w.Text(s);
  });
  EXPECT_EQ(body,
            "-MTEXT 0,-0 J TL R 0 S Standard H 0 L A  W 0 \\\\100 \\P \\\\\\\\\r\r\n"
            "TEXT S Standard 0,-0 0 0 \\5\r\n");
}

TEST_F(ScriptWriterTest, SecondScriptOverwritesTheFirstFromTheBeginning) {
  const auto path = dir_ / "scriptC.scr";
  // The old content is far longer than the new script, so leftover bytes would show if the file
  // were not cut on opening.
  testing_files::WriteBytes(path, std::string(10000, 'x'));
  {
    ScriptWriter writer(path);
    writer.Line(1, 2, 3, 4);
    writer.End();
  }
  EXPECT_EQ(ReadBytes(path), "LINE 1,-2 3,-4\r\r\n_ZOOM E\r\n");
}

TEST_F(ScriptWriterTest, UnwritablePathIsAnErrorNamingTheFile) {
  const auto path = dir_ / "no such folder" / "scriptC.scr";
  try {
    // The folder does not exist, so the constructor itself must fail, with both the path and the
    // system's reason in the message.
    ScriptWriter writer(path);
    FAIL() << "opened " << path;
  } catch (const ScriptWriteError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
  }
}

TEST_F(ScriptWriterTest, FullDiskIsReportedWhenTheScriptIsCompleted) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Writes to this Linux device fail as on a full disk. The line waits in the buffer, so the error
  // comes out only in End; a script counts as written only after End has returned.
  ScriptWriter writer("/dev/full");
  writer.Line(1, 2, 3, 4);  // buffered
  EXPECT_THROW(writer.End(), ScriptWriteError);
}

// Records calls as text, for the fan-out.
class CallLog : public Drawing {
 public:
  // The log is held by reference and shared by several drawings, so one list shows the order of
  // calls between them. It must outlive them all.
  explicit CallLog(std::vector<std::string>& log, std::string name, bool failOnEnd = false)
      : log_(log), name_(std::move(name)), failOnEnd_(failOnEnd) {}
  void Begin(const DrawingPreamble& p) override { log_.push_back(name_ + " begin " + p.font); }
  void SwitchLayer(std::string_view layer) override { log_.push_back(name_ + " layer " + std::string(layer)); }
  void Line(float, float, float, float) override { log_.push_back(name_ + " line"); }
  void Text(const MultilineText& t) override { log_.push_back(name_ + " mtext " + t.text); }
  void Text(const SingleLineText& t) override { log_.push_back(name_ + " text " + t.text); }
  void End() override {
    // Logged before the throw, so a failing End still leaves its entry.
    log_.push_back(name_ + " end");
    if (failOnEnd_) throw std::runtime_error(name_ + " failed");
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool failOnEnd_;
};

TEST(DrawingFanOut, ForwardsEveryCallToTheScriptThenTheOthersAndEndsAllDespiteAFailure) {
  std::vector<std::string> log;
  // The failing drawing stands in the middle: "svg end" in the log then proves that the ending
  // went on past the failure.
  CallLog second(log, "dxf", true), third(log, "svg");
  // The fan-out owns the script drawing but gets only pointers to the others, which must outlive
  // it; declaring it after them ensures that.
  DrawingFanOut fan(std::make_unique<CallLog>(log, "script"), {&second, &third});
  DrawingPreamble p;
  p.font = "F";
  fan.Begin(p);
  fan.SwitchLayer("K");
  fan.Line(0, 0, 1, 1);
  MultilineText m;
  m.text = "m";
  SingleLineText s;
  s.text = "s";
  fan.Text(m);
  fan.Text(s);
  try {
    // The exception from the failed output reaches the caller after the remaining outputs have
    // been ended.
    fan.End();
    FAIL() << "the failure of one output was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "dxf failed");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"script begin F", "dxf begin F", "svg begin F", "script layer K", "dxf layer K",
                                           "svg layer K", "script line", "dxf line", "svg line", "script mtext m",
                                           "dxf mtext m", "svg mtext m", "script text s", "dxf text s", "svg text s",
                                           "script end", "dxf end", "svg end"}));
}

}  // namespace
}  // namespace gridwright::engine
