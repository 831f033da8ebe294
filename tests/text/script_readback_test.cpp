/*
 * Runs the text stage into a real script file and parses that file back, so that a text which ends
 * its command early, or swallows the next one, shows up as an error or a changed command list.
 * ScriptRun joins the sheet, the writer and the file; a test fills cells, then calls Read, which
 * writes, reloads the lines and returns the parsed commands. A script starts with the layer
 * command and ends with the zoom, and both have empty content, so the expected lists begin and end
 * with "".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/script_writer.h"
#include "engine/stages.h"
#include "tests/text/autocad_script_reader.h"
#include "tests/text/text_test_run.h"

namespace gridwright::engine::testing {
namespace {

// The text stage writing into a real script file, read back as AutoCAD would.
struct ScriptRun : TextTestRun {
  explicit ScriptRun(std::int32_t lastRow = 3, std::int32_t lastColumn = 3, float rowHeight = 15)
      : TextTestRun(lastRow, lastColumn, rowHeight) {
    // The object's address names the file, so two runs alive in one process do not share one.
    path = std::filesystem::temp_directory_path() /
           ("gridwright-text-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".scr");
    writer = std::make_unique<ScriptWriter>(path);
    // The state only borrows the writer; the unique_ptr owns it and must outlive the text stage.
    run.state.scriptFileNumber = writer.get();
  }
  ~ScriptRun() { std::filesystem::remove(path); }

  ReadScript Read() {
    // The writer stays open while the file is read, so the stage's lines must have reached the
    // file when it returns.
    WriteCellTexts(run);
    lines = ReadScriptLines(path);
    return ReadBack(lines);
  }

  std::filesystem::path path;
  std::unique_ptr<ScriptWriter> writer;
  std::vector<std::string> lines;
};

TEST(ScriptReadBack, TheExampleCommandLines) {
  struct Case {
    bool mtextOnly;
    std::int32_t horizontal, vertical;
    std::string line;
  };
  // The row is 22.5 high and starts at 0, so a bottom text sits at -(22.5 - 2) = -20.5 and a top
  // text at -2. The bottom left single line is the default and carries no J option.
  const Case cases[] = {
      {true, -4131, -4160, "-MTEXT 2,-2 J TL R 0 S Standard H 7.7 L A 1.0x W 0 ABC"},
      {false, -4131, -4160, "TEXT S Standard J TL 2,-2 7.7 0 ABC"},
      {false, 1, -4107, "TEXT S Standard 2,-20.5 7.7 0 ABC"},
  };
  for (const Case& c : cases) {
    ScriptRun t(2, 2, 22.5f);
    t.run.drawing.mtextOnly = c.mtextOnly;
    TextCell& cell = t.sheet.Text(2, 2, u"ABC");
    cell.horizontal = c.horizontal;
    cell.vertical = c.vertical;
    const ReadScript script = t.Read();
    EXPECT_EQ(script.error, "");
    // The empty line ends -LAYER, which otherwise keeps asking for options.
    std::vector<std::string> expected = {"-LAYER S 文字", "", c.line};
    if (c.mtextOnly) expected.push_back("");  // the multiline text's own CR ends its text entry
    expected.push_back("_ZOOM E");
    EXPECT_EQ(t.lines, expected);
  }
}

TEST(ScriptReadBack, NoCellTextBreaksOutOfItsCommand) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string content;  // as AutoCAD takes it in; "" for no command at all
    bool multiline = true;
    const char* format = "G/標準";
    int subscriptFrom = 0;  // UTF-16 position from 1 where a subscript run to the end starts
  };
  // An empty line would end the multiline command, so it gets a blank, and one final line feed is
  // dropped: "ab\n\n\n" leaves two lines of one blank. A line whose first visible character is a
  // semicolon would be a script comment, so "{}" goes in front, before any leading blanks. A
  // single-line text follows its command on the same line and needs no such guard.
  const std::vector<Case> cases = {
      {"trailing line feed", u"abc\n", "abc"},
      {"trailing line feeds", u"ab\n\n\n", "ab\n \n "},
      {"leading and double line feeds", u"\na\n\nb", " \na\n \nb"},
      {"line feeds inside a subscript", u"Xa\n\nb", "X{\\A0;{\\H0.5X;a\n \nb}}", true, "G/標準", 2},
      {"line starting with a semicolon", u"a\n;b\n  ;c", "a\n{};b\n{}  ;c"},
      {"yen sign at the end", u"x¥", "x\\\\"},
      {"yen sign before a brace", u"¥{", "\\\\\\{"},
      {"carriage returns", u"a\r\nb\rc", "a\nbc"},
      {"single-line carriage return", u"a\rb", "ab", false},
      {"single-line semicolon", u";x", ";x", false},
      {"a format that hides the value", u"abc", "", true, ";;;"},
      {"a format that hides a single-line value", u"abc", "", false, ";;;"},
  };
  for (const Case& c : cases) {
    ScriptRun t;
    t.run.drawing.mtextOnly = c.multiline;
    TextCell& cell = t.sheet.Text(2, 2, c.text);
    cell.numberFormat = c.format;
    if (c.subscriptFrom) {
      cell.runs.assign(c.text.size(), kPlainFont);
      // The run covers the line feeds too: for "Xa\n\nb" from 2 it marks indexes 1 to 4, so the
      // group has to stay open across lines.
      for (std::size_t k = static_cast<std::size_t>(c.subscriptFrom) - 1; k < c.text.size(); ++k)
        cell.runs[k].subscript = true;
    }
    // A second cell shows the damage: if the first text broke out or stayed open, "next" would not
    // come back as its own command.
    t.sheet.Text(3, 2, u"next");
    const ReadScript script = t.Read();
    EXPECT_EQ(script.error, "") << c.name;
    if (!script.error.empty()) continue;
    // The layer, the cell (unless hidden), the next cell and the zoom, each as written.
    std::vector<std::string> contents;
    for (const ReadCommand& command : script.commands) contents.push_back(command.content);
    std::vector<std::string> expected = {""};
    if (!c.content.empty()) expected.push_back(c.content);
    expected.push_back("next");
    expected.push_back("");
    EXPECT_EQ(contents, expected) << c.name;
    EXPECT_EQ(script.commands.back().line, "_ZOOM E") << c.name;
  }
}

TEST(ScriptReadBack, RichTextKeepsWhatTheSheetShows) {
  ScriptRun t(3, 4);
  TextCell& number = t.sheet.Number(2, 2, 1234, u"1234");  // a blue, underlined 1,234
  // The stored text has no comma, so "1,234" in the result proves that the number format was
  // applied.
  number.numberFormat = "#,##0";
  number.font.color = 16711680;
  number.font.underline = 2;
  TextCell& text = t.sheet.Text(2, 3, u"a2b");  // red from the superscript on
  // The colour set inside the superscript group ends with the group, so the "b" needs its own \C1;
  // although both fonts are red.
  text.runs = {kPlainFont, host::CharacterFont{.color = 255, .superscript = true}, host::CharacterFont{.color = 255}};
  // Width 0 hides the column, so "next" must directly follow the rich text in the list.
  t.run.grid.columnWidths[4] = 0;  // a hidden column
  t.Remeasure();
  t.sheet.Text(2, 4, u"hidden");
  t.sheet.Text(3, 2, u"next");
  const ReadScript script = t.Read();
  ASSERT_EQ(script.error, "");
  std::vector<std::string> contents;
  for (const ReadCommand& command : script.commands) contents.push_back(command.content);
  EXPECT_EQ(contents, (std::vector<std::string>{"", "\\L\\C5;1,234\\l", "a{\\A2;{\\H0.5X;\\C1;2}}\\C1;b", "next", ""}));
}

TEST(ScriptReadBack, CharactersOutsideCodePage932AreEscapedNotLost) {
  ScriptRun t;
  t.run.drawing.mtextOnly = false;
  // The last character is a surrogate pair and gives one escape per UTF-16 unit, D83D and DE00.
  // This cell takes the single-line command, the one below the multiline command, so both ways of
  // writing are covered.
  t.sheet.Text(2, 2, u"a\u00E9\U0001F600");
  t.sheet.Text(3, 2, u"b\u00E9").font.color = 255;
  t.sheet.Format(3, 2).horizontal = -4130;  // multiline
  const ReadScript script = t.Read();
  ASSERT_EQ(script.error, "");
  // Layer, two texts and zoom; the assertion also guards the indexes used next.
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[1].content, "a\\U+00E9\\U+D83D\\U+DE00");
  EXPECT_EQ(script.commands[2].content, "\\C1;b\\U+00E9");
}

}  // namespace
}  // namespace gridwright::engine::testing
