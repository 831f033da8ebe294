/*
 * Carries out one conversion: it gathers the choices into a window state, settles the output
 * paths, runs the engine and turns its result into printed lines and an exit code. Choices are
 * layered, with the window's initial values first, then the settings file, then the command line,
 * so a later layer wins. Bad settings, an unlistable workbook and unusable output paths each
 * return early with their own code, before the engine starts. The DXF and picture writers join the
 * run as extra drawings, and their failures are folded into the engine's result afterwards.
 */
#include "cli/convert_run.h"

#include <filesystem>
#include <memory>
#include <string_view>


#include "cli/exit_codes.h"
#include "cli/read_error_reason.h"
#include "cli/stderr_ui.h"
#include "engine/conversion_run.h"
#include "export/dxf/dxf_drawing.h"
#include "fonts/freetype_text_measure.h"
#ifdef GRIDWRIGHT_HAVE_PICTURE
#include "export/picture/picture_drawing.h"
#include "export/picture/picture_painter.h"
#endif
#include "cli/password_source.h"
#include "host/workbook.h"
#include "platform/atomic_output_file.h"
#include "platform/program_directory.h"
#include "platform/windows_path.h"
#include "settings/autocad_install_table.h"
#include "settings/newer_autocad.h"
#include "settings/settings_file.h"

namespace gridwright::cli {
namespace {

// The outcome decides first, and only Failed leaves the first switch to be refined by the failure
// kind. A kind without a case of its own becomes kExitOtherFailure.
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
  std::optional<settings::SettingsRecord> record;

  if (!options.settingsFile.empty()) {
    std::vector<settings::RejectedSettingsField> rejected;
    record = settings::ReadSettingsFile(options.settingsFile, &rejected);
    // Rejected fields are only reported and the run goes on with the record. Only a file that
    // gives no record ends it.
    if (!rejected.empty()) err << "gridwright-cli: " << settings::RejectedFieldsMessage(rejected) << "\n";
    if (!record) {
      err << "gridwright-cli: 設定ファイルを読めません: " << options.settingsFile
          << " (ないか、" << settings::kSettingsRecordSize << " バイトに足りません)\n";
      return kExitUsage;
    }
    // The fine adjustments have no command-line options, so without a settings file they keep
    // their initial values.
    fine = record->fine;
    window.GASO_T = record->textLayerName;
    window.GASO_K = record->lineLayerName;
    window.T_YOKO = record->horizontalStyleName;
    window.T_TATE = record->verticalStyleName;
  }
  // Without --autocad, the AutoCAD the window would start with these settings (or, without a
  // settings file, at its first start); nothing is probed unless AutoCAD is to be started.
  std::string autocad = options.autocad;
  if (autocad.empty() && options.launch) {
    autocad = settings::AutocadExecutableFor(record ? &*record : nullptr,
                                             [](std::string_view path) { return platform::PathExists(path); });
  }
  // These overrides must follow the settings file's assignments. With a text layer in both places,
  // the one from --text-layer is used, and an option left out keeps what is already there.
  if (options.textLayer) window.GASO_T = *options.textLayer;
  if (options.lineLayer) window.GASO_K = *options.lineLayer;
  if (options.horizontalStyle) window.T_YOKO = *options.horizontalStyle;
  if (options.verticalStyle) window.T_TATE = *options.verticalStyle;
  if (options.font) window.Combo1 = *options.font;
  if (options.mtextOnly) window.Option1Multiline = *options.mtextOnly;
  window.look = options.look;

  CommandLinePasswords ownPasswords(options.passwordFile, options.workbook);
  // A source passed in by the caller takes precedence, so that a batch can share one password
  // between the sheets of a workbook. The local source serves a single conversion.
  const host::PasswordSource& passwords = options.passwords != nullptr ? *options.passwords : ownPasswords.source();

  // The workbook and its sheet, as the window's choice would hold them.
  window.TextA = options.workbook;
  // The label is a space followed by the file name without its folder: "/data/book.xls" gives "
  // book.xls".
  window.Label1 = std::string(1, ' ').append(std::filesystem::path(options.workbook).filename().string());
  // A named sheet becomes the only list entry without the workbook being opened here, so a wrong
  // name surfaces later as the engine's UnknownSheet. Without a name the workbook's own list is
  // read. In both cases entry 0 is the sheet to convert.
  if (!options.sheet.empty()) {
    window.List1Items = {options.sheet};
  } else {
    try {
      window.List1Items = host::ListSheets(options.workbook, passwords);
    } catch (const host::WorkbookReadError& error) {
      err << "gridwright-cli: ブックを開けません: " << options.workbook << " (" << ReadErrorReason(error) << ")\n";
      return kExitUnreadableWorkbook;
    }
    if (window.List1Items.empty()) {
      err << "gridwright-cli: ブックにワークシートがありません: " << options.workbook << "\n";
      return kExitUnknownSheet;
    }
  }
  window.List1ListIndex = 0;

  std::filesystem::path script = options.output;
  // The program directory is created only when a script is wanted and no place was named. With
  // --no-script and no -o the path stays empty.
  if (script.empty() && !options.noScript) {
    std::string problem;
    const std::filesystem::path directory = platform::CreateProgramDirectory(problem);
    if (directory.empty()) {
      err << "gridwright-cli: プログラムのフォルダを作れません: " << problem << "。-o で出力先を指定してください。\n";
      return kExitOutputFailed;
    }
    script = platform::ScriptPathIn(directory);
  }

  // No output the user named may replace the workbook, whatever name or link leads to it (the
  // program folder's scriptC.scr replaces a link at its name instead of following it).
  for (const std::string* file : {&options.output, &options.dxf, &options.svg, &options.png}) {
    if (!file->empty() && platform::IsSameFile(*file, options.workbook)) {
      err << "gridwright-cli: 出力先が変換するブックそのものです: " << *file << "\n";
      return kExitOutputFailed;
    }
  }

  // A further output whose folder is missing would stop the run after the script was begun.
  for (const std::string* file : {&options.dxf, &options.svg, &options.png}) {
    // A bare name such as "plan.dxf" has an empty parent path and means the current folder, so it
    // passes. The error_code overload makes an unreadable folder count as missing instead of
    // throwing.
    const std::filesystem::path folder = std::filesystem::path(*file).parent_path();
    std::error_code ignored;
    if (!file->empty() && !folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
      err << "gridwright-cli: 出力先のフォルダがありません: " << *file << "\n";
      return kExitOutputFailed;
    }
  }

  StderrUi ui(err, options.progress && isatty(STDERR_FILENO) == 1);
  engine::RunContext run(window, fine, ui);
  run.state.scriptPath = script.string();
  run.state.autocadExePath = autocad;
  run.launchAutocad = options.launch;
  run.passwords = passwords;
  // An explicit form decides alone. Otherwise the 2015 form is chosen only if AutoCAD is to be
  // launched and its path belongs to a release that RemembersTextJustification accepts. Without
  // --launch the result is the classic form.
  const bool release2015 = options.scriptForm.empty() ? options.launch && settings::RemembersTextJustification(autocad)
                                                      : options.scriptForm == "2015";
  run.scriptForm = release2015 ? engine::ScriptForm::Release2015 : engine::ScriptForm::Classic;
  run.writeScript = !options.noScript;
  // A script path named with -o is followed through a link, while the default script path is not.
  run.followScriptLink = !options.output.empty();
  // The caller's drawings come first, then the DXF writer, then the picture writer. The list holds
  // plain pointers, so the writers created below must stay alive until RunConversion has returned.
  run.extraDrawings = extraDrawings;
  const std::unique_ptr<engine::TextMeasure> textMeasure = fonts::MeasureForLook(options.look);
  run.textMeasure = textMeasure.get();
  if (!options.noFills) run.scriptFillLayer = options.fillLayer;  // drawn in the sheet look only
  std::unique_ptr<dxf::DxfDrawing> dxfWriter;
  if (!options.dxf.empty()) {
    dxf::DxfOptions dxfOptions{options.dxf, options.plainDxf ? dxf::DxfProfile::Plain : dxf::DxfProfile::Full,
                               options.scriptStyleNames ? dxf::DxfStyleNames::Script : dxf::DxfStyleNames::Readers,
                               !options.noFills, options.fillLayer, {}};
#ifdef GRIDWRIGHT_HAVE_PICTURE
    dxfOptions.layoutMetrics = picture::PictureLayoutMetrics;
#else
    // The layout metrics are supplied by the picture code. A build without it refuses the plain
    // profile here, before anything is converted.
    if (options.plainDxf) {
      err << "gridwright-cli: この版は --dxf-profile plain を書けません (Qt なしでビルドされています)\n";
      return kExitUsage;
    }
#endif
    dxfWriter = std::make_unique<dxf::DxfDrawing>(std::move(dxfOptions));
    run.extraDrawings.push_back(dxfWriter.get());
  }
#ifdef GRIDWRIGHT_HAVE_PICTURE
  std::unique_ptr<picture::PictureDrawing> pictureWriter;
  if (!options.svg.empty() || !options.png.empty()) {
    // One writer serves both picture formats, and an empty path in its options stands for a format
    // that was not asked for.
    pictureWriter = std::make_unique<picture::PictureDrawing>(picture::PictureOptions{options.svg, options.png, options.pngWidth, !options.noFills, std::size_t{64} << 20});
    run.extraDrawings.push_back(pictureWriter.get());
  }
#else
  if (!options.svg.empty() || !options.png.empty()) {
    err << "gridwright-cli: この版は画像を書けません (Qt なしでビルドされています)\n";
    return kExitUsage;
  }
#endif
  engine::RunResult result = engine::RunConversion(run);
  // A DXF or picture file that could not be written is an output failure like the script's.
  bool otherOutputFailed = dxfWriter && dxfWriter->failed();
#ifdef GRIDWRIGHT_HAVE_PICTURE
  otherOutputFailed = otherOutputFailed || (pictureWriter && pictureWriter->failed());
#endif
  // Only the unspecific kind is replaced. A run that failed with, say, WorkbookUnreadable keeps
  // its own exit code even if a further output failed too.
  if (result.failure == engine::FailureKind::Other && otherOutputFailed) result.failure = engine::FailureKind::OutputUnwritable;
  // Ends the progress line before the messages below are written to the same stream.
  ui.FinishProgressLine();

  if (result.outcome == engine::RunOutcome::Failed) err << "gridwright-cli: " << result.message << "\n";
  // A failed launch still reports the counts and the script's path, but not the elapsed time or
  // the further outputs, which are printed only for a completed run.
  if (result.outcome == engine::RunOutcome::Completed ||
      (result.outcome == engine::RunOutcome::Failed && result.failure == engine::FailureKind::LaunchFailed)) {
    out << "lastTextRow " << run.state.lastTextRow << "\n"
        << "lastTextColumn " << run.state.lastTextColumn << "\n"
        << "lastRow " << run.state.lastRow << "\n"
        << "lastColumn " << run.state.lastColumn << "\n";
    if (result.outcome == engine::RunOutcome::Completed) out << "elapsed " << window.Label32 << "\n";
    if (!options.noScript) out << "script " << run.state.scriptPath << "\n";
    if (result.outcome == engine::RunOutcome::Completed) {
      if (!options.dxf.empty()) out << "dxf " << options.dxf << "\n";
      if (!options.svg.empty()) out << "svg " << options.svg << "\n";
      if (!options.png.empty()) out << "png " << options.png << "\n";
    }
  }
  return ExitCodeOf(result);
}

}  // namespace gridwright::cli
