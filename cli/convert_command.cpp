// gridwright-cli convert: one worksheet of a workbook as an AutoCAD script.
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/convert_batch.h"
#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "cli/sheet_name_text.h"
#include "cli/parallel_children.h"

namespace gridwright::cli {

// Registers the options and a callback that runs while the command line is parsed. This function
// has returned by then, so the parsed values live in shared pointers that the callback copies, and
// exitCode, held by reference, must outlive the parse. The callback turns the choice strings into
// fields, refuses contradictory options by setting kExitUsage and returning, and only then hands
// over to RunConvertBatch or RunConvert.
void AddConvertCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<ConvertOptions>();
  // These four hold the typed words of options whose field in ConvertOptions is a bool or an enum.
  // An empty string means the option was not given, because the IsMember checks below refuse an
  // empty word.
  auto textType = std::make_shared<std::string>();
  auto styleNames = std::make_shared<std::string>();
  auto dxfProfile = std::make_shared<std::string>();
  auto look = std::make_shared<std::string>();
  auto inputs = std::make_shared<std::vector<std::string>>();
  auto allSheets = std::make_shared<bool>(false);
  // The default number of jobs comes from the processors this process may use. Progress is on only
  // when standard error is a terminal, so a redirected log gets none.
  auto batch = std::make_shared<BatchRun>(BatchRun{UsableProcessors(), isatty(STDERR_FILENO) == 1});
  CLI::App* convert = app.add_subcommand(
      "convert",
      "Convert one worksheet into an AutoCAD script (default: scriptC.scr in $XDG_CONFIG_HOME/gridwright). "
      "Prints the value extent (lastTextRow, lastTextColumn), the drawing extent (lastRow, lastColumn), the "
      "elapsed time and the script's path. Exit codes: 0 done, 2 usage, 3 unreadable workbook, 4 unknown "
      "sheet, 5 protected sheet, 6 error value in a cell, 7 output not written, 8 AutoCAD not started, "
      "1 other failure, 9 (several workbooks) at least one failed. With several workbooks, a folder or "
      "--all-sheets, every workbook and sheet is converted on its own: -o, --dxf, --svg and --png name folders, "
      "the files in them are named <workbook>_<sheet> (with _2, _3, ... where two would share a name), scripts go beside the workbooks without -o, and a "
      "summary line is printed per conversion.");
  convert->add_option("workbook", *inputs, "the .xls workbook(s), or folders of them")->required();
  convert->add_option("--sheet", options->sheet, "the worksheet as `sheets` prints it (default: the first)");
  convert->add_flag("--all-sheets", *allSheets, "convert every worksheet of each workbook");
  convert->add_option("--jobs", batch->jobs, "conversions of a batch side by side (default: the processors)")
      ->check(CLI::Range(1, 1024));
  convert->add_option("-o,--output", options->output, "the script file to write");
  convert->add_option("--settings", options->settingsFile,
                      "take layers, styles, fine adjustments and the AutoCAD path from a settings.dat");
  convert->add_option("--text-layer", options->textLayer, "layer of the texts (default MOJI)");
  convert->add_option("--line-layer", options->lineLayer, "layer of the border lines (default KEISEN)");
  convert->add_option("--hstyle", options->horizontalStyle, "text style of horizontal texts (default Standard)");
  convert->add_option("--vstyle", options->verticalStyle, "text style of vertical texts (default @Standard)");
  convert->add_option("--font", options->font, "font of both text styles (default ＭＳ Ｐゴシック)");
  convert->add_option("--text-type", *textType, "mtext: every text as -MTEXT (default); dynamic: TEXT where possible")
      ->check(CLI::IsMember({"mtext", "dynamic"}));
  convert->add_option("--look", *look,
                      "classic: the drawing as it has always been (default); sheet: as the sheet shows it (true "
                      "column widths, wrapped texts, fonts and colours)")
      ->check(CLI::IsMember({"classic", "sheet"}));
  convert->add_flag("--launch", options->launch, "start AutoCAD with the script afterwards");
  convert->add_option("--autocad", options->autocad,
                      "the AutoCAD executable for --launch (a C:\\ path is started through wine; default: the one the "
                      "window would start, from --settings or the first standard installation found)");
  convert->add_option("--dxf", options->dxf, "also write the drawing as a DXF file (R2000, code page 932)");
  convert->add_option("--svg", options->svg, "also write a picture of the drawing as SVG");
  convert->add_option("--png", options->png, "also write a picture of the drawing as PNG");
  convert->add_option("--png-width", options->pngWidth, "width of the PNG in pixels (default 1600; at most 16384)")
      ->check(CLI::Range(16, 16384));
  convert->add_flag("--no-fills", options->noFills, "leave the cells' fills out of the DXF, the pictures and the sheet look's script");
  // A CLI11 check returns the error text, and an empty result means the value is accepted.
  convert->add_option("--fill-layer", options->fillLayer, "the layer of the cells' fills in the DXF and the sheet look's script (default FILL)")
      ->check([](const std::string& name) { return name.empty() ? std::string("the layer name is empty") : std::string(); });
  convert->add_option("--dxf-profile", *dxfProfile,
                      "full: multiline texts with their inline format codes, as the script (default); plain: no "
                      "codes, each run of one colour, size and position its own text, underlines as lines")
      ->check(CLI::IsMember({"full", "plain"}));
  convert->add_option("--dxf-style-names", *styleNames,
                      "readers: the DXF's text styles named kst32b and unicode, the Japanese fonts LibreCAD and QCAD "
                      "find by the style's name (default); script: the script's style names")
      ->check(CLI::IsMember({"readers", "script"}));
  convert->add_option("--script-form", options->scriptForm,
                      "2015: a script for AutoCAD 2015 and later (every TEXT names its justification, TEXTEVAL 0 first); "
                      "classic: for the older releases (default: by the release --launch starts, else classic)")
      ->check(CLI::IsMember({"2015", "classic"}));
  convert->add_flag("--no-script", options->noScript, "write no script, only the --dxf/--svg/--png outputs");
  AddPasswordFileOption(*convert, options->passwordFile);
  convert->callback([convert, options, textType, styleNames, dxfProfile, look, inputs, allSheets, batch, &exitCode] {
    // Comparing with the non-default word makes an omitted option behave like "full", and
    // scriptStyleNames below falls back to "readers" in the same way.
    options->plainDxf = *dxfProfile == "plain";
    // Left unset when --text-type is omitted, so that RunConvert keeps the window's initial choice
    // instead of forcing one.
    if (!textType->empty()) options->mtextOnly = *textType == "mtext";
    options->scriptStyleNames = *styleNames == "script";
    if (!look->empty()) options->look = engine::DrawingLookNamed(*look).value_or(engine::DrawingLook::Classic);
    // An empty file name given on purpose ("-o ''", an unset shell variable) is a mistake, not
    // a request for the default place.
    for (const char* name : {"--output", "--dxf", "--svg", "--png", "--settings", "--sheet"}) {
      // get_option throws for a name that was never registered, so each name in this list must
      // match a long name added above.
      const CLI::Option* option = convert->get_option(name);
      // The count tells an option given with an empty value from one left out. Without it, `-o ''`
      // would reach RunConvert as an empty output and silently select the default script path.
      if (option->count() > 0 && option->as<std::string>().empty()) {
        std::cerr << "gridwright-cli: " << name << " に空の名前は指定できません\n";
        exitCode = kExitUsage;
        return;
      }
    }
    // The sheet name is typed in the escaped form and every later step needs the plain one, so
    // this comes before either conversion path. It is overwritten only on success, which lets the
    // message below quote the text as typed.
    if (const std::optional<std::string> sheet = UnescapeSheetName(options->sheet)) {
      options->sheet = *sheet;
    } else {
      std::cerr << "gridwright-cli: --sheet の \\ の後には \\ か uXXXX (16 進 4 桁) が要ります: " << options->sheet << "\n";
      exitCode = kExitUsage;
      return;
    }
    // Without the script, at least one further output has to be named, or the run would produce no
    // file.
    if (options->noScript && options->dxf.empty() && options->svg.empty() && options->png.empty()) {
      std::cerr << "gridwright-cli: --no-script には --dxf、--svg、--png のどれかが要ります\n";
      exitCode = kExitUsage;
      return;
    }
    // --launch starts AutoCAD with the script, so it cannot be combined with leaving the script
    // out.
    if (options->noScript && options->launch) {
      std::cerr << "gridwright-cli: --no-script と --launch は一緒に使えません\n";
      exitCode = kExitUsage;
      return;
    }
    // A batch receives the whole input list and the options as common choices, and
    // options->workbook stays empty here. Only the single conversion below fills it.
    if (IsBatch(*inputs, *allSheets)) {
      exitCode = RunConvertBatch(*inputs, *allSheets, *options, std::cout, std::cerr, *batch);
      return;
    }
    // front() is valid because the positional argument is required. More than one input, or a
    // folder, has already gone to the batch.
    options->workbook = inputs->front();
    exitCode = RunConvert(*options, std::cout, std::cerr);
  });
}

}  // namespace gridwright::cli
