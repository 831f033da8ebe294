#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/conversion_run.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"
#include "tests/text/autocad_script_reader.h"

namespace gridwright::engine::testing {
namespace {

// A whole conversion of a fixture workbook (written by xlwt or LibreOffice, see
// tests/fixtures/README.md) into a script in a temporary folder.
struct FixtureConversion {
  FixtureConversion(const std::string& book, const std::string& sheet) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridwright-text-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    window.TextA = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/" + book;
    window.Label1 = " " + book;
    window.List1Items = {sheet};
    window.List1ListIndex = 0;
    window.GASO_T = "文字";
    run.state.scriptPath = (dir / "scriptC.scr").string();
    run.launchAutocad = false;
  }
  ~FixtureConversion() { std::filesystem::remove_all(dir); }

  // The script's text part, from the text layer's switch to the end, as AutoCAD reads it.
  std::vector<std::string> TextLines() {
    const RunResult result = RunConversion(run);
    EXPECT_EQ(result.outcome, RunOutcome::Completed) << result.message;
    const std::vector<std::string> lines = ReadScriptLines(run.state.scriptPath);
    std::size_t start = 0;
    while (start < lines.size() && lines[start] != "-LAYER S 文字") ++start;
    return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
  }

  std::filesystem::path dir;
  WindowState window;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RunContext run{window, fine, ui};
};

void ExpectScript(const std::string& book, const std::string& sheet, const std::vector<std::string>& expected) {
  FixtureConversion conversion(book, sheet);
  const std::vector<std::string> lines = conversion.TextLines();
  EXPECT_EQ(ReadBack(lines).error, "") << book;
  ASSERT_EQ(lines.size(), expected.size()) << book;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << book << " line " << i;
}

// A title centred across five columns, a date, a stacked merged text, rich text with colour,
// subscript and superscript, the three underlines, a wrapped merged text, rotations of 45,
// 180 and 90 degrees, number, currency, percent, time and decimal formats, half-width kana.
TEST(FixtureConversion, TextRichForm) {
  ExpectScript("form_texts.xls", "報告書", {
      "-LAYER S 文字",
      "",
      "-MTEXT 200.263,-23.5 J BC R 0 S Standard H 12.6 L A 1.0x W 0 業務報告書",
      "",
      "-MTEXT 347.408,-36.25 J BR R 0 S Standard H 7.7 L A 1.0x W 0 2024年4月1日",
      "",
      "-MTEXT 61.427,-89.25 J MC R 270 S @Standard H 7.7 L A 1.0x W 0 記事",
      "",
      "-MTEXT 73.736,-61.75 J BL R 0 S Standard H 7.7 L A 1.0x W 0 本日の\\C1;重要\\C0;事項：H{\\A0;{\\H0.5X;2}}O と m{\\A2;{\\H0.5X;3}} の計測",
      "",
      "-MTEXT 402.526,-61.75 J BL R 45 S Standard H 7.7 L A 1.0x W 0 斜め",
      "",
      "-MTEXT 73.736,-74.5 J BL R 0 S Standard H 7.7 L A 1.0x W 0 下線\\L一重\\l・\\L二重\\l・\\C0;会\\l計\\l",
      "",
      "-MTEXT 73.736,-78.5 J TL R 0 S Standard H 7.7 L A 1.0x W 0 複数行にわたる長い説明文を",
      "折り返して表示します。",
      "",
      "-MTEXT 402.526,-87.25 J BL R -90 S Standard H 7.7 L A 1.0x W 0 下向き",
      "",
      "-MTEXT 73.736,-112.75 J BL R 0 S Standard H 7.7 L A 1.0x W 0 金額",
      "",
      "-MTEXT 208.572,-112.75 J BR R 0 S Standard H 7.7 L A 1.0x W 0 1,234,567",
      "",
      "-MTEXT 277.99,-112.75 J BR R 0 S Standard H 7.7 L A 1.0x W 0 \\\\-8,900",
      "",
      "-MTEXT 347.408,-112.75 J BR R 0 S Standard H 7.7 L A 1.0x W 0 12.5%",
      "",
      "-MTEXT 402.526,-112.75 J BL R 90 S Standard H 7.7 L A 1.0x W 0 上向き",
      "",
      "-MTEXT 73.736,-125.5 J BL R 0 S Standard H 7.7 L A 1.0x W 0 時刻",
      "",
      "-MTEXT 208.572,-125.5 J BR R 0 S Standard H 7.7 L A 1.0x W 0 9:00",
      "",
      "-MTEXT 277.99,-125.5 J BR R 0 S Standard H 7.7 L A 1.0x W 0 3.142",
      "",
      "-MTEXT 347.408,-116.75 J TR R 0 S Standard H 7.7 L A 1.0x W 0 右寄せ",
      "",
      "-MTEXT 53.118,-151 J BL R 0 S Standard H 7.7 L A 1.0x W 0 丸数字①・半角ｶﾅ・記号〒",
      "",
      "_ZOOM E",
  });
}

// LibreOffice's writer: runs back to the cell font, a date with escaped literals, a negative
// number with an escaped minus, a hidden column and row, a blue underlined number.
TEST(FixtureConversion, LibreOfficeTextSheet) {
  ExpectScript("lo_form.xls", "文字", {
      "-LAYER S 文字",
      "",
      "-MTEXT 12.675,-32 J BL R 0 S Standard H 7.7 L A 1.0x W 0 本日の\\C1;重要\\C0;事項：H{\\A0;{\\H0.5X;2}}O と m{\\A2;{\\H0.5X;3}}、\\L二重下線\\l、大",
      "",
      "-MTEXT 118.1875,-34 J MC R 270 S @Standard H 7.7 L A 1.0x W 0 縦書き",
      "",
      "-MTEXT 145.35,-32 J BL R 90 S Standard H 7.7 L A 1.0x W 0 回転",
      "",
      "-MTEXT 195.675,-32 J BL R 45 S Standard H 7.7 L A 1.0x W 0 斜め",
      "",
      "-MTEXT 91.025,-49 J BR R 0 S Standard H 7.7 L A 1.0x W 0 2024年4月1日",
      "",
      "-MTEXT 191.675,-49 J BR R 0 S Standard H 7.7 L A 1.0x W 0 -1,500",
      "",
      "-MTEXT 242,-36 J TR R 0 S Standard H 7.7 L A 1.0x W 0 右上",
      "",
      "-MTEXT 12.675,-53 J TL R 0 S Standard H 7.7 L A 1.0x W 0 複数行の説明文。",
      "二行目です。",
      "",
      "-MTEXT 242,-83 J BR R 0 S Standard H 9.8 L A 1.0x W 0 \\L\\C5;12345.5\\l",
      "",
      "_ZOOM E",
  });
}

// A replaced palette colour (no code), the underline kinds, whole-cell fonts of a text, a
// number and a truth value, a surrogate pair outside code page 932, system and automatic colours.
TEST(FixtureConversion, RichTextFonts) {
  ExpectScript("rich_text.xls", "Rich", {
      "-LAYER S 文字",
      "",
      "-MTEXT 53.423,-23.5 J BL R 0 S Standard H 7 L A 1.0x W 0 普通\\C0;色付{\\A2;{\\H0.5X;\\C0;上付}}{\\A0;{\\H0.5X;下付}}\\C1;赤字",
      "",
      "-MTEXT 53.423,-49 J BL R 0 S Standard H 5.6 L A 1.0x W 0 a\\Lbc\\ld\\le\\l",
      "",
      "-MTEXT 53.423,-74.5 J BL R 0 S Standard H 9.8 L A 1.0x W 0 \\L\\C1;太字\\l",
      "",
      "-MTEXT 100.846,-100 J BR R 0 S Standard H 11.2 L A 1.0x W 0 \\C16;123.5",
      "",
      "-MTEXT 53.423,-125.5 J BL R 0 S Standard H 8.4 L A 1.0x W 0 \\C5;True",
      "",
      "-MTEXT 53.423,-151 J BL R 0 S Standard H 7 L A 1.0x W 0 \\U+D842\\U+DFB7\\C5;野家",
      "",
      "-MTEXT 53.423,-176.5 J BL R 0 S Standard H 7 L A 1.0x W 0 sysauto\\C2;fixed",
      "",
      "_ZOOM E",
  });
}

// Texts on the diagonal A1 ... G7 with row 3 hidden, column C hidden, D of width 0 and F
// narrower than the cell padding (width 0): only A1, B2, E5 and G7 are shown, and drawn.
TEST(FixtureConversion, TextsOfHiddenRowsAndColumnsAreLeftOut) {
  ExpectScript("grid_arial.xls", "Grid", {
      "-LAYER S 文字",
      "",
      "-MTEXT 2,-10.75 J BL R 0 S Standard H 7 L A 1.0x W 0 A1",
      "",
      "-MTEXT 53.423,-40.75 J BL R 0 S Standard H 7 L A 1.0x W 0 B2",
      "",
      "-MTEXT 171.092,-54.25 J BL R 0 S Standard H 7 L A 1.0x W 0 E5",
      "",
      "-MTEXT 185.061,-79.75 J BL R 0 S Standard H 7 L A 1.0x W 0 G7",
      "",
      "_ZOOM E",
  });
}

}  // namespace
}  // namespace gridwright::engine::testing
