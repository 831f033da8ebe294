/*
 * Runs RunConversion on workbook fixtures and judges it by the outcome, the window's texts, the
 * recorded order of user-interface events and the bytes of the script. WindowRun puts together a
 * window with a chosen book and sheet, a recording interface and a temporary folder; a test alters
 * those and then calls Run once. No program is started unless a test switches launchAutocad on.
 * The last test checks the rounding of the elapsed time by itself.
 */
#include "engine/conversion_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/elapsed_time_text.h"
#include "settings/fine_adjustments.h"
#include "test_files.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine {
namespace {

using testing_files::ReadBytes;
using testing_files::TempDir;

const std::string kFixtures = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/";

// A window that has chosen `book` and its sheet `sheet`, writing the script into a temporary folder.
struct WindowRun {
  WindowRun(const std::string& book, const std::string& sheet) {
    window.TextA = book;
    // The file name is shown after a space, and the selection check goes by this label: an empty
    // one counts as no file chosen.
    window.Label1 = " " + std::filesystem::path(book).filename().string();
    window.List1Items = {sheet};
    window.List1ListIndex = 0;
    run.state.scriptPath = (dir / "scriptC.scr").string();
    run.launchAutocad = false;
  }
  RunResult Run() { return RunConversion(run); }
  std::string Script() const { return ReadBytes(run.state.scriptPath); }

  TempDir dir;
  WindowState window;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  // Declared last because it is built from the members above, which must already exist. The tests
  // change the window after construction and the run sees it, so a WindowRun must not be copied:
  // the copy's run would still use the first window.
  RunContext run{window, fine, ui};
};

TEST(RunConversion, SelectionCheckNamesTheFileFirstAndRunsNothing) {
  struct Case {
    std::string label1;
    int listIndex;
    const char* message;
  };
  for (const Case& c : {Case{"", -1, "ファイルを選択して下さい。"}, Case{"", 0, "ファイルを選択して下さい。"},
                        Case{" book.xls", -1, "SHEET を選択して下さい。"}}) {
    WindowRun w(kFixtures + "form_borders.xls", "点検表");
    w.window.Label1 = c.label1;
    w.window.List1ListIndex = c.listIndex;
    // Blanked so that the later check can show that the run stopped before filling in defaults.
    w.window.GASO_T = "";
    EXPECT_EQ(w.Run().outcome, RunOutcome::SelectionRejected);
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, c.message);
    EXPECT_EQ(w.ui.messages[0].title, "確認");
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(w.ui.events, (std::vector<std::string>{"message"}));  // window never disabled
    EXPECT_EQ(w.window.GASO_T, "");                                 // no defaults either
    EXPECT_FALSE(std::filesystem::exists(w.run.state.scriptPath));
  }
}

// Only an empty box or one of nothing but spaces counts as blank: three spaces are replaced by the
// default, a tab is kept. A box with text keeps its outer spaces, and they go on into the
// drawing's style name.
TEST(RunConversion, BlankBoxesGetTheirDefaultsAndTypedTextStaysAsTyped) {
  WindowRun w(kFixtures + "form_borders.xls", "点検表");
  w.window.GASO_T = "   ";
  w.window.GASO_K = "";
  w.window.T_YOKO = " my style ";
  w.window.T_TATE = "\t";
  ASSERT_EQ(w.Run().outcome, RunOutcome::Completed);
  EXPECT_EQ(w.window.GASO_T, "文字");
  EXPECT_EQ(w.window.GASO_K, "罫線");
  EXPECT_EQ(w.window.T_YOKO, " my style ");
  EXPECT_EQ(w.window.T_TATE, "\t");
  EXPECT_EQ(w.ui.events, (std::vector<std::string>{"choices changed", "disabled", "enabled"}));
  EXPECT_EQ(w.run.drawing.textLayer, "文字");
  EXPECT_EQ(w.run.drawing.horizontalTextStyle, " my style ");
}

TEST(RunConversion, CompletedRunWritesTheWholeScriptAndLeavesTheWorkbookUntouched) {
  const std::string book = kFixtures + "form_borders.xls";
  const std::string before = ReadBytes(book);
  struct stat statBefore {};
  ASSERT_EQ(stat(book.c_str(), &statBefore), 0);
  WindowRun w(book, "点検表");
  const RunResult result = w.Run();
  ASSERT_EQ(result.outcome, RunOutcome::Completed) << result.message;
  EXPECT_EQ(ReadBytes(book), before);
  struct stat statAfter {};
  ASSERT_EQ(stat(book.c_str(), &statAfter), 0);
  // Comparing the times down to nanoseconds also catches a workbook rewritten with the same bytes,
  // which the comparison of contents would miss.
  EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
  EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);

  const std::string script = w.Script();
  // MOJI and KEISEN are the window's initial layer names; 文字 and 罫線 come in only where a box was
  // blank.
  EXPECT_TRUE(script.starts_with("OSNAPCOORD 1\r\n-layer n MOJI n KEISEN \r\n-style\r\nStandard\r\n")) << script.substr(0, 80);
  EXPECT_TRUE(script.ends_with("\r\n_ZOOM E\r\n"));
  EXPECT_NE(script.find("\r\nLINE "), std::string::npos);
  EXPECT_NE(script.find("\r\n-MTEXT "), std::string::npos);
  EXPECT_TRUE(std::regex_match(w.window.Label32, std::regex(R"(\d+\.\d Sec)"))) << w.window.Label32;
  EXPECT_EQ(w.ui.countLabels[CountLabel::Label32], w.window.Label32);
  EXPECT_EQ(w.window.Label100, "100%");
  EXPECT_EQ(w.ui.events.back(), "enabled");
  EXPECT_EQ(w.run.state.workbook, nullptr);
  EXPECT_EQ(w.run.state.scriptFileNumber, nullptr);
  // The border-only grid B20:E23 lies below the last value.
  EXPECT_EQ(w.window.Label6, "24");
}

TEST(RunConversion, StartsAutocadWithTheFinishedScript) {
  WindowRun w(kFixtures + "form_borders.xls", "点検表");
  const auto program = w.dir / "acad";
  const auto record = w.dir / "argv.txt";
  // The program started here is a shell script that records the last 9 bytes of its second
  // argument and then its arguments. Nine is the length of _ZOOM E plus CR LF, so the record shows
  // that the script was already complete at the start. It is written under another name and then
  // renamed, because the test takes the file's existence as the sign that it is finished.
  testing_files::WriteBytes(program, "#!/bin/sh\n[ -f \"$2\" ] && tail -c 9 \"$2\" > '" + record.string() + ".part'\nprintf '%s\\n' \"$@\" >> '" +
                                         record.string() + ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
  chmod(program.c_str(), 0755);
  w.run.launchAutocad = true;
  w.run.state.autocadExePath = program.string();
  ASSERT_EQ(w.Run().outcome, RunOutcome::Completed);
  // The program may still be working when Run returns, so the test looks for the record up to 500
  // times at 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(record), "_ZOOM E\r\n/b\n" + w.run.state.scriptPath + "\n");
}

// The launch comes after the script is finished, so its failure leaves a complete script, yet the
// run counts as failed and the time label keeps its old text.
TEST(RunConversion, LaunchFailureNamesTheExecutableAndKeepsTheScript) {
  WindowRun w(kFixtures + "form_borders.xls", "点検表");
  w.run.launchAutocad = true;
  w.run.state.autocadExePath = (w.dir / "AutoCAD" / "acad").string();
  w.window.Label32 = "1.0 Sec";
  const RunResult result = w.Run();
  EXPECT_EQ(result.outcome, RunOutcome::Failed);
  EXPECT_EQ(result.failure, FailureKind::LaunchFailed);
  EXPECT_NE(result.message.find(w.run.state.autocadExePath), std::string::npos) << result.message;
  EXPECT_TRUE(w.Script().ends_with("\r\n_ZOOM E\r\n"));
  EXPECT_EQ(w.ui.events.back(), "enabled");
  EXPECT_EQ(w.window.Label32, "1.0 Sec");
}

struct FailureCase {
  const char* name;
  std::string book;
  std::string sheet;
  bool unwritableScript;
  FailureKind kind;
  std::vector<std::string> messageParts;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RunFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(RunFailureTest, ReportsWhatAndWhereAndLeavesTheWindowUsable) {
  const FailureCase& c = GetParam();
  WindowRun w(c.book, c.sheet);
  // The folder in between doesn't exist, so the script can't be created. Its path lies in the
  // temporary folder and is known only here, which is why it is checked apart from messageParts.
  if (c.unwritableScript) w.run.state.scriptPath = (w.dir / "missing folder" / "scriptC.scr").string();
  const RunResult result = w.Run();
  EXPECT_EQ(result.outcome, RunOutcome::Failed);
  EXPECT_EQ(result.failure, c.kind);
  for (const std::string& part : c.messageParts) EXPECT_NE(result.message.find(part), std::string::npos) << result.message;
  if (c.unwritableScript) {
    EXPECT_NE(result.message.find(w.run.state.scriptPath), std::string::npos) << result.message;
  }
  EXPECT_TRUE(w.ui.messages.empty());  // the caller shows the message
  EXPECT_EQ(w.ui.events, (std::vector<std::string>{"disabled", "enabled"}));
  // SEC is the label's initial text: a failed run writes no time.
  EXPECT_EQ(w.window.Label32, "SEC");
  EXPECT_EQ(w.run.state.workbook, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunFailureTest,
    testing::Values(FailureCase{"missing workbook", kFixtures + "nothing here.xls", "Sheet1", false,
                                FailureKind::WorkbookUnreadable, {kFixtures + "nothing here.xls (ファイルがありません。)"}},
                    FailureCase{"encrypted workbook", kFixtures + "bad/encrypted.xls", "Sheet1", false,
                                FailureKind::WorkbookUnreadable,
                                {kFixtures + "bad/encrypted.xls (パスワードで保護されています。パスワードを入力しないと開けません。)"}},
                    FailureCase{"not a workbook", kFixtures + "bad/text.xls", "Sheet1", false,
                                FailureKind::WorkbookUnreadable,
                                {kFixtures + "bad/text.xls (Excel ブック（.xlsx、.xlsm、.xls）ではありません。)"}},
                    FailureCase{"unknown sheet", kFixtures + "form_borders.xls", "Sheet9", false, FailureKind::UnknownSheet,
                                {"Sheet9", kFixtures + "form_borders.xls", "(このブックのシート: 点検表)"}},
                    FailureCase{"unwritable script", kFixtures + "form_borders.xls", "点検表", true,
                                FailureKind::OutputUnwritable, {"No such file"}}));

// Here the run shows the message itself, between disabling and enabling the window, whereas a
// failed run leaves that to its caller.
TEST(RunConversion, ProtectedSheetAbortsWithItsMessageAndWritesNoScript) {
  WindowRun w(kFixtures + "protected.xls", "保護");
  w.window.Label32 = "3.1 Sec";
  EXPECT_EQ(w.Run().outcome, RunOutcome::Aborted);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].text,
            "Excelファイルが保護されています。　　\r\n\r\n保護を解除してから実行して下さい。　　");
  EXPECT_EQ(w.ui.events, (std::vector<std::string>{"disabled", "message", "enabled"}));
  EXPECT_FALSE(std::filesystem::exists(w.run.state.scriptPath));
  EXPECT_EQ(w.window.Label32, "3.1 Sec");
}

// The window is enabled again even though the application is to end, and the script lacks its
// closing zoom command.
TEST(RunConversion, ErrorValueInACellEndsTheApplicationAfterItsMessage) {
  WindowRun w(kFixtures + "values.xls", "Values");
  w.window.Label32 = "3.1 Sec";
  EXPECT_EQ(w.Run().outcome, RunOutcome::ApplicationEnded);
  EXPECT_TRUE(w.ui.applicationEnded);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].title, "実行エラー");
  EXPECT_EQ(w.ui.events.back(), "enabled");
  EXPECT_EQ(w.window.Label32, "3.1 Sec");
  EXPECT_FALSE(w.Script().ends_with("_ZOOM E\r\n"));
}

// 0.25 is exact in binary and therefore a true tie: rounding to even would give 0.2. 59.96 shows
// that a full minute stays in seconds.
TEST(ElapsedTimeText, OneDecimalRoundedHalfAwayFromZero) {
  EXPECT_EQ(ElapsedTimeText(0), "0.0 Sec");
  EXPECT_EQ(ElapsedTimeText(0.049), "0.0 Sec");
  EXPECT_EQ(ElapsedTimeText(0.25), "0.3 Sec");
  EXPECT_EQ(ElapsedTimeText(12.34), "12.3 Sec");
  EXPECT_EQ(ElapsedTimeText(59.96), "60.0 Sec");
}

}  // namespace
}  // namespace gridwright::engine
