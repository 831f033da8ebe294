/*
 * Calls RunConvert with options built by hand and checks the exit code, both output streams and
 * the files left behind. To gives options that write into a test's own temporary folder, and
 * Convert collects the result. The conversions run in the test process itself, except in the test
 * of concurrent runs, so environment variables, signal handling and file-size limits changed for
 * one test have to be put back before the next. The last test covers StderrUi alone, with no
 * workbook.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "cli/stderr_ui.h"
#include "platform/cp932.h"
#include "settings/settings_file.h"
#include "test_files.h"

namespace gridwright::cli {
namespace {

using engine::testing_files::ReadBytes;
using engine::testing_files::ScopedEnv;
using engine::testing_files::TempDir;

const std::string kFixtures = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/";

struct Converted {
  int exitCode;
  std::string out, err;
};

Converted Convert(const ConvertOptions& options) {
  std::ostringstream out, err;
  const int code = RunConvert(options, out, err);
  return {code, out.str(), err.str()};
}

// No sheet is named, so the first one is converted unless a test sets it.
ConvertOptions To(const std::string& workbook, const TempDir& dir) {
  ConvertOptions options;
  options.workbook = workbook;
  options.output = (dir / "out.scr").string();
  return options;
}

TEST(ConvertCommand, ConvertsTheFirstSheetAndPrintsTheCountsAndTheTime) {
  TempDir dir;
  const Converted c = Convert(To(kFixtures + "form_borders.xls", dir));
  ASSERT_EQ(c.exitCode, kExitDone) << c.err;
  // The pattern must match the whole output, so an extra line fails the test. Of the counts only
  // lastRow is pinned: the border-only grid reaches row 24, below the last text.
  EXPECT_TRUE(std::regex_match(c.out, std::regex("lastTextRow \\d+\nlastTextColumn \\d+\nlastRow 24\nlastColumn \\d+\n"
                                                 "elapsed \\d+\\.\\d Sec\nscript " +
                                                 (dir / "out.scr").string() + "\n")))
      << c.out;
  EXPECT_EQ(c.err, "");
  const std::string script = ReadBytes(dir / "out.scr");
  // The script is in code page 932, so the expected font name is encoded before the comparison.
  EXPECT_TRUE(script.starts_with("OSNAPCOORD 1\r\n-layer n MOJI n KEISEN \r\n-style\r\nStandard\r\n" +
                                 platform::ToCp932("\"ＭＳ Ｐゴシック\"\r\n", platform::Unrepresentable::QuestionMark)));
  EXPECT_TRUE(script.ends_with("_ZOOM E\r\n"));
}

// Each level of precedence leaves a trace: the text layer and the styles come from settings.dat,
// the line layer 設定罫線 gives way to K 2 from the options, and the font is given by the options
// alone.
TEST(ConvertCommand, OptionsOverrideTheSettingsFileWhichOverridesTheDefaults) {
  TempDir dir;
  settings::SettingsRecord record;
  record.textLayerName = "設定文字";
  record.lineLayerName = "設定罫線";
  record.horizontalStyleName = "H";
  record.verticalStyleName = "V";
  record.fine.columnWidthFactor = 1;
  ASSERT_TRUE(settings::WriteSettingsFile(dir / "settings.dat", record));

  ConvertOptions options = To(kFixtures + "form_borders.xls", dir);
  options.settingsFile = (dir / "settings.dat").string();
  options.lineLayer = "K 2";
  options.font = "ＭＳ 明朝";
  // Allows single-line TEXT, which the check for TEXT S below needs.
  options.mtextOnly = false;
  ASSERT_EQ(Convert(options).exitCode, kExitDone);
  const std::string script = platform::FromCp932(ReadBytes(dir / "out.scr"));
  EXPECT_TRUE(script.starts_with("OSNAPCOORD 1\r\n-layer n 設定文字 n K 2 \r\n-style\r\nH\r\n\"ＭＳ 明朝\"\r\n")) << script.substr(0, 80);
  // The vertical style takes the same font with an @ in front, the Windows name for the variant
  // with glyphs turned for vertical writing.
  EXPECT_NE(script.find("\r\n-style\r\nV\r\n\"@ＭＳ 明朝\"\r\n"), std::string::npos);
  EXPECT_NE(script.find("\r\nTEXT S "), std::string::npos);  // single-line text where possible
  EXPECT_NE(script.find("-LAYER S K 2\r\r\n"), std::string::npos);
}

// The 2015 form differs from the classic one only where AutoCAD 2015 and later need it: text
// evaluation off first, and "J Left" in every TEXT that names no justification.
TEST(ConvertCommand, Release2015ScriptFormNamesTheDefaultJustification) {
  TempDir dir;
  ConvertOptions classic = To(kFixtures + "alignment.xls", dir);
  classic.mtextOnly = false;
  ASSERT_EQ(Convert(classic).exitCode, kExitDone);
  const std::string classicScript = ReadBytes(dir / "out.scr");
  ConvertOptions release2015 = classic;
  release2015.scriptForm = "2015";
  ASSERT_EQ(Convert(release2015).exitCode, kExitDone);
  const std::string script = ReadBytes(dir / "out.scr");

  // Builds the expected script from the classic one: TEXT S Standard 1,2 becomes TEXT S Standard J
  // Left 1,2, while the lookahead passes over lines that already continue with J. The style is
  // matched as one word, so the sheet's style name must hold no space.
  const std::string expected =
      "TEXTEVAL 0\r\n" + std::regex_replace(classicScript, std::regex("(\n|^)TEXT S ([^ ]+) (?!J )"), "$1TEXT S $2 J Left ");
  EXPECT_NE(expected.find(" J Left "), std::string::npos);  // the sheet has default-justified texts
  EXPECT_NE(classicScript.find("TEXT S Standard J "), std::string::npos);  // and others
  EXPECT_EQ(script, expected);
}

TEST(ConvertCommand, WritesScriptCIntoTheProgramDirectoryByDefault) {
  TempDir dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  ConvertOptions options;
  options.workbook = kFixtures + "form_borders.xls";
  const Converted c = Convert(options);
  // Restored before the first ASSERT, which leaves the test at once on failure and would hand the
  // changed variable to later tests.
  if (saved)
    setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(c.exitCode, kExitDone) << c.err;
  EXPECT_TRUE(ReadBytes(dir / "gridwright" / "scriptC.scr").ends_with("_ZOOM E\r\n"));
  EXPECT_NE(c.out.find("script " + (dir / "gridwright" / "scriptC.scr").string()), std::string::npos) << c.out;
}

struct ExitCase {
  const char* name;
  std::string workbook;
  std::string sheet;
  int exitCode;
  // Changes that need the temporary folder's path wait until the test has made it; nullptr means
  // the options stay as they are.
  std::function<void(ConvertOptions&, const TempDir&)> adjust;
  std::string errContains;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ConvertExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(ConvertExitTest, EachFailureHasItsExitCodeAndAMessage) {
  const ExitCase& c = GetParam();
  TempDir dir;
  // An empty Wine prefix: no AutoCAD of this machine is found and started.
  const ScopedEnv prefix("WINEPREFIX", dir.path().string());
  ConvertOptions options = To(c.workbook, dir);
  options.sheet = c.sheet;
  if (c.adjust) c.adjust(options, dir);
  const Converted converted = Convert(options);
  EXPECT_EQ(converted.exitCode, c.exitCode) << converted.err;
  EXPECT_NE(converted.err.find(c.errContains), std::string::npos) << converted.err;
}

// The missing workbook comes twice because without a sheet name the command lists the sheets
// first, and with one the run itself opens the book. In the protected case the window's CR LF line
// ends arrive as plain line feeds. Paths in a temporary folder are matched by their ending only,
// since the folder's name isn't known here.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConvertExitTest,
    testing::Values(
        ExitCase{"missing workbook", kFixtures + "none.xls", "", kExitUnreadableWorkbook, nullptr, kFixtures + "none.xls"},
        ExitCase{"missing workbook with a sheet", kFixtures + "none.xls", "S", kExitUnreadableWorkbook, nullptr,
                 kFixtures + "none.xls"},
        ExitCase{"encrypted workbook", kFixtures + "bad/encrypted.xls", "", kExitUnreadableWorkbook, nullptr,
                 "bad/encrypted.xls"},
        ExitCase{"unknown sheet", kFixtures + "form_borders.xls", "無い", kExitUnknownSheet, nullptr, "無い"},
        ExitCase{"protected sheet", kFixtures + "protected.xls", "保護", kExitProtectedSheet, nullptr,
                 "確認: Excelファイルが保護されています。　　\n\n保護を解除してから実行して下さい。　　\n"},
        ExitCase{"error value", kFixtures + "values.xls", "", kExitErrorValue, nullptr, "実行エラー: "},
        ExitCase{"unwritable output", kFixtures + "form_borders.xls", "", kExitOutputFailed,
                 [](ConvertOptions& o, const TempDir& d) { o.output = (d / "no" / "x.scr").string(); }, "/no/x.scr"},
        ExitCase{"AutoCAD missing", kFixtures + "form_borders.xls", "", kExitLaunchFailed,
                 [](ConvertOptions& o, const TempDir& d) {
                   o.launch = true;
                   o.autocad = (d / "acad").string();
                 },
                 "/acad"},
        ExitCase{"AutoCAD not configured", kFixtures + "form_borders.xls", "", kExitLaunchFailed,
                 [](ConvertOptions& o, const TempDir&) { o.launch = true; }, "AutoCAD"},
        ExitCase{"unreadable settings file", kFixtures + "form_borders.xls", "", kExitUsage,
                 [](ConvertOptions& o, const TempDir& d) { o.settingsFile = (d / "settings.dat").string(); },
                 "settings.dat"}));

// A run that fails leaves the previous script as it was, and nothing beside it.
TEST(ConvertCommand, AFailedRunKeepsThePreviousScript) {
  TempDir dir;
  engine::testing_files::WriteBytes(dir / "out.scr", "previous script");
  const Converted c = Convert(To(kFixtures + "values.xls", dir));  // a cell holds an error value
  ASSERT_EQ(c.exitCode, kExitErrorValue) << c.err;
  EXPECT_EQ(ReadBytes(dir / "out.scr"), "previous script");
  // One entry means that the previous script is the only file: a temporary file left by the failed
  // run would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ConvertCommand, NoOutputReplacesTheWorkbook) {
  TempDir dir;
  const std::string original = ReadBytes(kFixtures + "form_borders.xls");
  const std::filesystem::path book = dir / "book.xls";
  engine::testing_files::WriteBytes(book, original);
  // Both links lead to the workbook under other names, so comparing the given paths wouldn't find
  // them; the check has to recognise the same file behind a symbolic and a hard link.
  std::filesystem::create_symlink(book, dir / "link.scr");
  std::filesystem::create_hard_link(book, dir / "hard.dxf");
  const std::vector<std::function<void(ConvertOptions&)>> outputs = {
      [&](ConvertOptions& o) { o.output = book.string(); },
      [&](ConvertOptions& o) { o.output = (dir / "link.scr").string(); },
      [&](ConvertOptions& o) { o.dxf = (dir / "hard.dxf").string(); },
      [&](ConvertOptions& o) { o.svg = book.string(); },
      [&](ConvertOptions& o) { o.png = (dir / "link.scr").string(); },
  };
  for (const auto& output : outputs) {
    // Starts from a script path of its own, so in the dxf, svg and png cases only the output under
    // test collides with the workbook.
    ConvertOptions options = To(book.string(), dir);
    output(options);
    const Converted c = Convert(options);
    EXPECT_EQ(c.exitCode, kExitOutputFailed) << c.err;
    EXPECT_NE(c.err.find("出力先が変換するブックそのものです"), std::string::npos) << c.err;
  }
  EXPECT_EQ(ReadBytes(book), original);

  // The program folder's scriptC.scr planted as a link to the workbook: the link is replaced.
  const ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
  std::filesystem::create_directory(dir / "gridwright");
  std::filesystem::create_symlink(book, dir / "gridwright" / "scriptC.scr");
  ConvertOptions options;
  options.workbook = book.string();
  // At the default place the link isn't an error as it is with an explicit output: the run
  // succeeds and puts its own file in the link's place.
  ASSERT_EQ(Convert(options).exitCode, kExitDone);
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "gridwright" / "scriptC.scr"));
  EXPECT_TRUE(ReadBytes(dir / "gridwright" / "scriptC.scr").ends_with("_ZOOM E\r\n"));
  EXPECT_EQ(ReadBytes(book), original);
}

TEST(ConvertCommand, NoScriptWritesNoScriptFileAnywhere) {
  TempDir dir;
  const ScopedEnv tmp("TMPDIR", (dir / "tmp").string());
  std::filesystem::create_directory(dir / "tmp");
  // The test never creates this folder, so its absence at the end shows that the run didn't make
  // the program folder either.
  const ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
  ConvertOptions options;
  options.workbook = kFixtures + "form_borders.xls";
  options.noScript = true;
  options.dxf = (dir / "out.dxf").string();
  // A link planted where a predictable temporary name would be must not be written through.
  engine::testing_files::WriteBytes(dir / "victim", "victim");
  // The process id is the test's own because Convert runs in this process.
  const std::filesystem::path planted = dir / "tmp" / ("gridwright-unwanted-" + std::to_string(::getpid()) + ".scr");
  std::filesystem::create_symlink(dir / "victim", planted);
  const Converted c = Convert(options);
  ASSERT_EQ(c.exitCode, kExitDone) << c.err;
  EXPECT_EQ(c.out.find("script "), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "victim"), "victim");
  // Taken away first, so that the folder is empty only if the run left nothing there.
  std::filesystem::remove(planted);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "config"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out.dxf"));
}

TEST(ConvertCommand, AProgramFolderThatCannotBeMadeIsNamed) {
  TempDir dir;
  engine::testing_files::WriteBytes(dir / "file", "");
  const ScopedEnv config("XDG_CONFIG_HOME", (dir / "file").string());  // a file where the folder's parent should be
  ConvertOptions options;
  options.workbook = kFixtures + "form_borders.xls";
  const Converted c = Convert(options);
  EXPECT_EQ(c.exitCode, kExitOutputFailed);
  EXPECT_NE(c.err.find("プログラムのフォルダを作れません: " + (dir / "file" / "gridwright").string() + ": "), std::string::npos)
      << c.err;
}

// Runs converting two workbooks to one -o at the same time leave one complete script of
// either, never a mixture.
TEST(ConvertCommand, ConcurrentRunsToOneOutputLeaveOneCompleteScript) {
  TempDir dir;
  const std::string books[] = {kFixtures + "form_borders.xls", kFixtures + "form_texts.xls"};
  std::string expected[2];
  // Each workbook is first converted alone, which gives the two scripts that the shared output may
  // end up as.
  for (int i = 0; i < 2; ++i) {
    ConvertOptions options = To(books[i], dir);
    options.output = (dir / ("alone" + std::to_string(i) + ".scr")).string();
    ASSERT_EQ(Convert(options).exitCode, kExitDone);
    expected[i] = ReadBytes(options.output);
  }
  std::vector<pid_t> children;
  for (int i = 0; i < 10; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream out, err;
      // Returning from the child would destroy its copy of TempDir while its siblings still use
      // the folder, and would go on with the remaining tests. _exit skips destructors and hands
      // the run's code to waitpid.
      _exit(RunConvert(To(books[i % 2], dir), out, err));
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitDone);
  }
  const std::string script = ReadBytes(dir / "out.scr");
  EXPECT_TRUE(script == expected[0] || script == expected[1]) << script.size();
  // The three are out.scr and the two reference scripts.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary file stays";
}

// A full disk while the outputs are written: every output is judged, the run fails with exit
// code 7, and each file keeps what it held (here: the file-size limit makes writes fail the
// way a full disk does).
TEST(ConvertCommand, AFullDiskFailsTheRunAndKeepsEveryPreviousOutput) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::function<void(ConvertOptions&, const std::string&)>>> outputs = {
      {"out.scr", [](ConvertOptions& o, const std::string& f) { o.output = f; }},
      {"out.dxf", [](ConvertOptions& o, const std::string& f) { o.dxf = f; }},
      {"out.svg", [](ConvertOptions& o, const std::string& f) { o.svg = f; }},
      {"out.png", [](ConvertOptions& o, const std::string& f) { o.png = f; }},
  };
  for (const auto& [name, give] : outputs) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = dir / name;
    engine::testing_files::WriteBytes(file, "previous");
    ConvertOptions options = To(kFixtures + "form_borders.xls", dir);
    // Clears the path set by To, so that only the output under test is written.
    options.output.clear();
    options.noScript = name != "out.scr";  // the script would fail first
    give(options, file.string());
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write fails with an error that the program can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, since an unprivileged process may raise it again up to the
    // hard one. Limit and signal handling hold for the whole process and are put back before the
    // checks.
    rlimit limited = saved;
    limited.rlim_cur = 2000;  // fewer bytes than any of the outputs
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const Converted c = Convert(options);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(c.exitCode, kExitOutputFailed) << c.err;
    EXPECT_NE(c.err.find(file.string()), std::string::npos) << c.err;
    EXPECT_EQ(ReadBytes(file), "previous");
  }
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"out.dxf", "out.png", "out.scr", "out.svg"})) << "no temporary file stays";
}

// A hostile settings.dat: its bad fields keep their defaults, the user is told which, and
// nothing of them reaches the script.
TEST(ConvertCommand, BadStoredSettingsFallBackToTheirDefaultsAndAreNamed) {
  TempDir dir;
  settings::SettingsRecord record;
  // WriteSettingsFile doesn't check values, so it can store an infinity, a negative factor and a
  // name with line breaks for the decoder to refuse.
  record.fine.textHeightFactor = std::numeric_limits<float>::infinity();
  record.fine.columnWidthFactor = -6.1f;
  // In a script a line end acts like Enter, so if this name were taken, the words after the first
  // carriage return would be read as a command of their own.
  record.textLayerName = "MOJI\rLINE 0,0 100,100\r";
  ASSERT_TRUE(settings::WriteSettingsFile(dir / "settings.dat", record));
  ConvertOptions options = To(kFixtures + "form_texts.xls", dir);
  options.settingsFile = (dir / "settings.dat").string();
  const Converted c = Convert(options);
  ASSERT_EQ(c.exitCode, kExitDone) << c.err;
  // The fields are named in record order: textHeightFactor at offset 209, columnWidthFactor at 233
  // and textLayerName at 295. Refused fields are reported but don't make the run fail.
  EXPECT_EQ(c.err, "gridwright-cli: 設定ファイルの次の項目が正しくないため、既定値を使います: 文字 高さ (textHeightFactor)、列 高さ "
                   "(columnWidthFactor)、文字の画層名 (textLayerName)\n");
  // The same script as with the defaults.
  ConvertOptions plain = To(kFixtures + "form_texts.xls", dir);
  plain.output = (dir / "plain.scr").string();
  ASSERT_EQ(Convert(plain).exitCode, kExitDone);
  EXPECT_EQ(ReadBytes(dir / "out.scr"), ReadBytes(dir / "plain.scr"));
}

// Devices and FIFOs are refused at once, as workbooks and as settings files.
TEST(ConvertCommand, DevicesAndFifosAreRefusedWithoutWaiting) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends; if
  // either were read, the test would hang rather than fail.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const std::string& workbook : {std::string("/dev/zero"), (dir / "fifo").string()}) {
    ConvertOptions options = To(workbook, dir);
    const Converted listed = Convert(options);
    EXPECT_EQ(listed.exitCode, kExitUnreadableWorkbook) << workbook;
    // Asked again with a sheet name, because the workbook is then opened by the run and not by the
    // listing of sheets.
    options.sheet = "Sheet1";
    EXPECT_EQ(Convert(options).exitCode, kExitUnreadableWorkbook) << workbook;
  }
  ConvertOptions options = To(kFixtures + "form_borders.xls", dir);
  options.settingsFile = (dir / "fifo").string();
  EXPECT_EQ(Convert(options).exitCode, kExitUsage);
}

// The reason is given in Japanese, the window's words; the command line adds the reader's
// detail where it caught the error itself (listing the sheets when no --sheet is given).
TEST(ConvertCommand, UnreadableWorkbooksAreExplainedInJapanese) {
  const std::string bad = kFixtures + "bad";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {bad + "/no_such_file.xls", "ファイルがありません。"},
      {bad, "ファイルを読めません。"},  // a folder
      {bad + "/text.xls", "Excel ブック（.xlsx、.xlsm、.xls）ではありません。"},
      {bad + "/no_workbook_stream.xls", "ブックのデータがありません。"},
      {bad + "/encrypted.xls", "パスワードで保護されています。パスワードを入力しないと開けません。"},
      {bad + "/truncated.xls", "ファイルが壊れています。"},
  };
  for (const auto& [workbook, reason] : cases) {
    TempDir dir;
    ConvertOptions options = To(workbook, dir);
    const Converted listed = Convert(options);
    EXPECT_EQ(listed.exitCode, kExitUnreadableWorkbook) << workbook;
    // The bracket opens the reader's detail, whose wording is left open; the run's own message
    // further down is compared to its end.
    EXPECT_TRUE(listed.err.starts_with("gridwright-cli: ブックを開けません: " + workbook + " (" + reason + " [")) << listed.err;
    options.sheet = "Sheet1";  // the run itself opens the workbook
    const Converted run = Convert(options);
    EXPECT_EQ(run.exitCode, kExitUnreadableWorkbook) << workbook;
    EXPECT_EQ(run.err, "gridwright-cli: ブックを開けません: " + workbook + " (" + reason + ")\n");
  }
}

TEST(StderrUi, DrawsEachProgressValueOnceOnOneLineAndMessagesOnLinesOfTheirOwn) {
  std::ostringstream err;
  {
    // The interface ends an open progress line in its destructor, so the block must close before
    // the text is compared: the final line feed comes from there.
    StderrUi ui(err, true);
    // 10001 calls with the same value draw it only once.
    for (int i = 0; i < 10001; ++i) ui.ShowProgress(3, "3% ");
    ui.ShowProgress(4, "4% ");
    // The message first ends the progress line, and both CR LF and a lone CR in it become one line
    // feed.
    ui.ShowMessage("a\r\nb\rc", "確認", engine::MessageIcon::Exclamation);
    // 4 was drawn before, but the message has ended that line, so the same value is drawn again.
    ui.ShowProgress(4, "4% ");
  }
  EXPECT_EQ(err.str(), "\rgridwright: 3%   \rgridwright: 4%   \n確認: a\nb\nc\n\rgridwright: 4%   \n");
  std::ostringstream quiet;
  StderrUi notTerminal(quiet, false);
  notTerminal.ShowProgress(3, "3% ");
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace gridwright::cli
