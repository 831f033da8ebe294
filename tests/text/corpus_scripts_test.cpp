#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/script_writer.h"
#include "engine/stages.h"
#include "host/workbook.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"
#include "tests/text/autocad_script_reader.h"

namespace gridwright::engine::testing {
namespace {

constexpr int kShards = 16;  // one test per shard, so that ctest can spread the corpus over cores

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path corpus = GRIDWRIGHT_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() == ".xls") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class CorpusScripts : public ::testing::TestWithParam<int> {};

// The first sheet of every readable workbook of the real-world corpus gives a text part that
// AutoCAD reads command by command: no text ends its command early, turns into a comment or
// leaves a broken format code.
TEST_P(CorpusScripts, EveryTextStaysInsideItsCommand) {
  const std::vector<std::filesystem::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << GRIDWRIGHT_CORPUS_DIR;
  std::string pattern = (std::filesystem::temp_directory_path() / "gridwright-text-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  const std::filesystem::path path = dir / "scriptC.scr";

  for (std::size_t k = static_cast<std::size_t>(GetParam()); k < files.size(); k += kShards) {
    const std::filesystem::path& file = files[k];
    std::vector<std::string> sheets;
    try {
      sheets = host::ListSheets(file);
    } catch (const host::WorkbookReadError&) {
      continue;
    }
    if (sheets.empty()) continue;
    WindowState window;
    window.TextA = file.string();
    window.List1Items = {sheets.front()};
    window.List1ListIndex = 0;
    window.GASO_T = "文字";
    settings::FineAdjustments fine;
    testing_support::RecordingUi ui;
    RunContext run(window, fine, ui);
    // Only the stages the texts need: the sheet, the settings, the grid, then the texts.
    OpenAndPrepareSheet(run);
    if (run.state.abortFlag != 0) continue;
    CaptureDrawingSettings(run);
    MeasureGrid(run);
    {
      ScriptWriter writer(path);
      run.state.scriptFileNumber = &writer;
      try {
        WriteCellTexts(run);
      } catch (const ApplicationEnded&) {
        continue;  // an error value: the message was shown, the script stays incomplete
      }
    }
    EXPECT_EQ(ReadBack(ReadScriptLines(path)).error, "") << file.filename();
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, CorpusScripts, ::testing::Range(0, kShards));

}  // namespace
}  // namespace gridwright::engine::testing
