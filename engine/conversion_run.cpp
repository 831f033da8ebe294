/*
 * Takes a conversion from the click to its result: it checks the selection, fills empty boxes,
 * runs the stages on one shared RunContext and turns what they throw into a RunResult. Once the
 * window is disabled, completed, aborted and failed runs all leave through the same release steps
 * at the end.
 */
#include "engine/conversion_run.h"

#include <array>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/elapsed_time_text.h"
#include "engine/read_error_text.h"
#include "engine/run_resources.h"
#include "engine/script_writer.h"
#include "engine/stages.h"
#include "engine/window_labels.h"
#include "host/workbook.h"
#include "platform/process_launch.h"

namespace gridwright::engine {
namespace {

// Step 1: the file message wins when both are missing.
bool SelectionAccepted(RunContext& run) {
  const WindowState& window = run.window;
  if (!window.Label1.empty() && window.List1ListIndex >= 0) return true;
  run.ui.ShowMessage(window.Label1.empty() ? "ファイルを選択して下さい。" : "SHEET を選択して下さい。", "確認",
                     MessageIcon::None);
  return false;
}

// Step 2: a box that is empty once its trailing spaces are removed gets its default; a box
// holding anything else is left exactly as typed.
void FillDefaults(RunContext& run) {
  WindowState& window = run.window;
  const std::array<std::pair<std::string*, const char*>, 4> boxes = {{
      {&window.GASO_T, "文字"},
      {&window.GASO_K, "罫線"},
      {&window.T_YOKO, "Standard"},
      {&window.T_TATE, "@Standard"},
  }};
  bool changed = false;
  for (const auto& [text, fallback] : boxes) {
    // True both for an empty text and for one of spaces only. A text such as " A " keeps its
    // spaces, and a tab counts as content.
    if (text->find_last_not_of(' ') == std::string::npos) {
      *text = fallback;
      changed = true;
    }
  }
  // The window is told once, after the last box, and not at all when nothing was filled in.
  if (changed) run.ui.ChoicesChanged();
}

RunResult Failure(FailureKind kind, std::string message) { return {RunOutcome::Failed, kind, std::move(message)}; }

RunResult RunStages(RunContext& run) {
  // A steady clock, so that setting the system time during a run cannot distort the elapsed time.
  const auto start = std::chrono::steady_clock::now();
  OpenAndPrepareSheet(run);
  // Leaves before any stage that needs the prepared sheet. This is a plain return, so
  // RunConversion still releases everything.
  if (run.state.abortFlag != 0) return {RunOutcome::Aborted, FailureKind::None, {}};
  CaptureDrawingSettings(run);
  MeasureGrid(run);
  WriteScriptPreamble(run);
  DrawCellFills(run);
  DrawHorizontalRules(run);
  DrawVerticalRules(run);
  DrawDiagonalRules(run);
  WriteCellTexts(run);
  FinishAndLaunch(run);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // Reached only when no stage threw, so a failed or aborted run does not write the time label
  // here.
  ShowCountLabel(run, CountLabel::Label32, ElapsedTimeText(elapsed.count()));
  return {};
}

}  // namespace

RunResult RunConversion(RunContext& run) {
  // Returns before the window is disabled, so nothing has to be undone.
  if (!SelectionAccepted(run)) return {RunOutcome::SelectionRejected, FailureKind::None, {}};
  FillDefaults(run);
  run.ui.SetWindowEnabled(false);
  RunResult result;
  try {
    result = RunStages(run);
  } catch (const ApplicationEnded&) {
    result = {RunOutcome::ApplicationEnded, FailureKind::None, {}};
  } catch (const host::WorkbookReadError& error) {
    result = Failure(FailureKind::WorkbookUnreadable,
                     "ブックを開けません: " + run.window.TextA + " (" + ReadErrorText(error.kind()) + ")");
  } catch (const host::UnknownSheet&) {
    // The sheets the workbook has, so that the user sees what to name instead.
    std::string sheets;
    // The workbook is still held here because the release comes after the handlers; the test
    // covers a run that holds none.
    if (run.state.workbook)
      for (const std::string& name : run.state.workbook->SheetNames()) sheets += (sheets.empty() ? "" : "、") + name;
    result = Failure(FailureKind::UnknownSheet, "シート「" + run.window.SelectedSheet() + "」がブックにありません: " +
                                                    run.window.TextA + " (このブックのシート: " + sheets + ")");
  } catch (const ScriptWriteError& error) {
    result = Failure(FailureKind::OutputUnwritable, error.what());
  } catch (const platform::LaunchError& error) {
    result = Failure(FailureKind::LaunchFailed, error.what());
  } catch (const std::exception& error) {
    // Must stay last: placed earlier, it would also catch those types above that derive from
    // std::exception, and their failure kind would be lost.
    result = Failure(FailureKind::Other, std::string("変換できませんでした: ") + error.what());
  }
  // Whatever ended the run, it holds nothing afterwards and the window is usable again.
  QuitAndReleaseHost(run);
  CloseAllFiles(run);
  run.ui.SetWindowEnabled(true);
  return result;
}

}  // namespace gridwright::engine
