#include "cli/convert_run.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "cli/stderr_ui.h"
#include "engine/conversion_run.h"
#include "host/workbook.h"
#include "platform/program_directory.h"
#include "settings/settings_file.h"

namespace gridwright::cli {
namespace {

// An error no exit code of its own describes.
constexpr int kExitOtherFailure = 1;

int ExitCodeOf(const engine::RunResult& result) {
  switch (result.outcome) {
    case engine::RunOutcome::Completed: return kExitDone;
    case engine::RunOutcome::SelectionRejected: return kExitUsage;
    case engine::RunOutcome::Aborted: return kExitProtectedSheet;
    case engine::RunOutcome::ApplicationEnded: return kExitErrorValue;
    case engine::RunOutcome::Failed: break;
  }
  switch (result.failure) {
    case engine::FailureKind::WorkbookUnreadable: return kExitUnreadableWorkbook;
    case engine::FailureKind::UnknownSheet: return kExitUnknownSheet;
    case engine::FailureKind::OutputUnwritable: return kExitOutputFailed;
    case engine::FailureKind::LaunchFailed: return kExitLaunchFailed;
    default: return kExitOtherFailure;
  }
}

}  // namespace

int RunConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err,
               const std::vector<engine::Drawing*>& extraDrawings) {
  engine::WindowState window;
  settings::FineAdjustments fine;
  std::string autocad = options.autocad;

  if (!options.settingsFile.empty()) {
    const std::optional<settings::SettingsRecord> record = settings::ReadSettingsFile(options.settingsFile);
    if (!record) {
      err << "gridwright-cli: 設定ファイルを読めません: " << options.settingsFile
          << " (ないか、" << settings::kSettingsRecordSize << " バイトに足りません)\n";
      return kExitUsage;
    }
    fine = record->fine;
    window.GASO_T = record->textLayerName;
    window.GASO_K = record->lineLayerName;
    window.T_YOKO = record->horizontalStyleName;
    window.T_TATE = record->verticalStyleName;
    if (autocad.empty() && record->customPath == 1) autocad = record->autocadPath;
  }
  if (options.textLayer) window.GASO_T = *options.textLayer;
  if (options.lineLayer) window.GASO_K = *options.lineLayer;
  if (options.horizontalStyle) window.T_YOKO = *options.horizontalStyle;
  if (options.verticalStyle) window.T_TATE = *options.verticalStyle;
  if (options.font) window.Combo1 = *options.font;
  if (options.mtextOnly) window.Option1Multiline = *options.mtextOnly;

  // The workbook and its sheet, as the window's choice would hold them.
  window.TextA = options.workbook;
  window.Label1 = std::string(1, ' ').append(std::filesystem::path(options.workbook).filename().string());
  if (!options.sheet.empty()) {
    window.List1Items = {options.sheet};
  } else {
    try {
      window.List1Items = host::ListSheets(options.workbook);
    } catch (const host::WorkbookReadError& error) {
      err << "gridwright-cli: ブックを開けません: " << options.workbook << " (" << error.what() << ")\n";
      return kExitUnreadableWorkbook;
    }
    if (window.List1Items.empty()) {
      err << "gridwright-cli: ブックにワークシートがありません: " << options.workbook << "\n";
      return kExitUnknownSheet;
    }
  }
  window.List1ListIndex = 0;

  std::filesystem::path script = options.output;
  if (script.empty()) {
    const std::filesystem::path directory = platform::ProgramDirectory();
    if (directory.empty()) {
      err << "gridwright-cli: プログラムのフォルダ ($XDG_CONFIG_HOME/gridwright) を作れません。-o で出力先を指定してください。\n";
      return kExitOutputFailed;
    }
    script = platform::ScriptPathIn(directory);
  }

  StderrUi ui(err);
  engine::RunContext run(window, fine, ui);
  run.state.scriptPath = script.string();
  run.state.autocadExePath = autocad;
  run.launchAutocad = options.launch;
  run.extraDrawings = extraDrawings;
  const engine::RunResult result = engine::RunConversion(run);
  ui.FinishProgressLine();

  if (result.outcome == engine::RunOutcome::Failed) err << "gridwright-cli: " << result.message << "\n";
  if (result.outcome == engine::RunOutcome::Completed ||
      (result.outcome == engine::RunOutcome::Failed && result.failure == engine::FailureKind::LaunchFailed)) {
    out << "lastTextRow " << run.state.lastTextRow << "\n"
        << "lastTextColumn " << run.state.lastTextColumn << "\n"
        << "lastRow " << run.state.lastRow << "\n"
        << "lastColumn " << run.state.lastColumn << "\n";
    if (result.outcome == engine::RunOutcome::Completed) out << "elapsed " << window.Label32 << "\n";
    out << "script " << run.state.scriptPath << "\n";
  }
  return ExitCodeOf(result);
}

}  // namespace gridwright::cli
