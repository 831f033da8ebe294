// Whole conversions of workbooks written by other programs (xlwt, LibreOffice): the script's
// line section, from the preamble's zoom line to the first text command, compared as a whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/conversion_run.h"
#include "platform/cp932.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine {
namespace {

const std::filesystem::path kFixtures = GRIDWRIGHT_FIXTURES_DIR;
const std::filesystem::path kExpected = std::filesystem::path(GRIDWRIGHT_SOURCE_DIR) / "tests/lines/expected";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts one sheet into a script in a fresh folder and returns the script's bytes.
std::string ConvertSheet(const std::filesystem::path& workbook, const std::string& sheet) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gridwright-lines-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) {
    ADD_FAILURE() << "no temporary folder";
    return {};
  }
  const std::filesystem::path folder = made;
  WindowState window;
  window.TextA = workbook.string();
  window.Label1 = " " + workbook.filename().string();
  window.List1Items = {sheet};
  window.List1ListIndex = 0;
  window.GASO_K = "罫線";
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RunContext run(window, fine, ui);
  run.launchAutocad = false;
  run.state.scriptPath = (folder / "scriptC.scr").string();

  const RunResult result = RunConversion(run);
  EXPECT_EQ(result.outcome, RunOutcome::Completed) << result.message;
  std::string script = ReadFile(folder / "scriptC.scr");
  std::filesystem::remove_all(folder);
  return script;
}

// The lines the three line stages wrote, each with its CR CR LF: everything after the zoom line
// of the preamble up to the first line that is neither a LINE nor a switch to a line layer.
std::string LineSection(const std::string& script) {
  const std::string zoom = "\r\nZOOM W ";
  std::size_t at = script.find(zoom);
  if (at == std::string::npos) return "(no zoom line)";
  at = script.find("\r\n", at + zoom.size());
  if (at == std::string::npos) return "(no line after the zoom line)";
  at += 2;
  const std::string lineLayerSwitch = platform::ToCp932("-LAYER S 罫線\r", platform::Unrepresentable::QuestionMark);
  const std::size_t begin = at;
  while (at < script.size()) {
    const std::size_t end = script.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string_view line(script.data() + at, end - at);
    const bool lineCommand = line.starts_with("LINE ") && line.ends_with("\r");
    if (!lineCommand && line != lineLayerSwitch && line != "-LAYER S \r") break;
    at = end + 2;
  }
  return script.substr(begin, at - begin);
}

// The expected section from UTF-8 lines, each given the CR of its own and the line end.
std::string Section(const std::vector<std::string>& lines) {
  std::string section;
  for (const std::string& line : lines)
    section += platform::ToCp932(line, platform::Unrepresentable::QuestionMark) + "\r\r\n";
  return section;
}

TEST(ConversionLines, HandWorkedBorderFormsComeOutLineForLine) {
  // The layout and its measures are described in tests/fixtures/lines/generate_line_form.py:
  // the sheet's column k ends at x 61 k + 0 and row k at y 20 k, one further for the margin.
  const std::string script = ConvertSheet(kFixtures / "lines/line_form.xls", "罫線");
  EXPECT_EQ(LineSection(script), Section({
                                     "-LAYER S 罫線",
                                     // horizontal, row by row
                                     "LINE 61,-40 305,-40",    // B2:E2, thin and thick joined
                                     "LINE 61,-60 122,-60",    // B4's top as B3's bottom
                                     "LINE 61,-100 183,-100",  // top of B6:C7
                                     "LINE 61,-140 183,-140",  // bottom of B6:C7, no inner rule
                                     // vertical, column by column
                                     "LINE 0,-260 0,-280",      // A14's left on the margin column
                                     "LINE 61,-100 61,-140",    // left of B6:C7
                                     "LINE 183,-100 183,-140",  // right of B6:C7, no inner rule
                                     "LINE 244,-220 244,-240",  // D12 closes the centred-across B12:D12
                                     "LINE 427,-20 427,-80",    // G2:G4 dotted
                                     // diagonals
                                     "LINE 244,-100 305,-120",  // E6 down
                                     "LINE 244,-200 366,-160",  // E9:F10 up, once across the area
                                 }));
}

// Sections of the border-rich forms kept beside the tests; a difference is written next to the
// build so that it can be looked at (and, when it is right, taken over).
void ExpectSectionAsKept(const std::filesystem::path& workbook, const std::string& sheet, const std::string& name) {
  const std::string section = LineSection(ConvertSheet(workbook, sheet));
  const std::string expected = ReadFile(kExpected / name);
  if (section != expected) {
    const std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual");
    std::ofstream(actual, std::ios::binary) << section;
    ADD_FAILURE() << "the line section differs from " << (kExpected / name) << "; this run's is in " << actual;
  }
}

TEST(ConversionLines, XlwtBorderFormAsKept) {
  ExpectSectionAsKept(kFixtures / "xls/form_borders.xls", "点検表", "form_borders.lines");
}

TEST(ConversionLines, LibreOfficeBorderFormAsKept) {
  ExpectSectionAsKept(kFixtures / "xls/lo_form.xls", "罫線", "lo_form.lines");
}

}  // namespace
}  // namespace gridwright::engine
