// gridwright-cli convert: one worksheet of a workbook as an AutoCAD script.
#include <iostream>
#include <map>
#include <memory>

#include "cli/commands.h"
#include "cli/convert_run.h"

namespace gridwright::cli {

void AddConvertCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<ConvertOptions>();
  auto textType = std::make_shared<std::string>();
  CLI::App* convert = app.add_subcommand(
      "convert",
      "Convert one worksheet into an AutoCAD script (default: scriptC.scr in $XDG_CONFIG_HOME/gridwright). "
      "Prints the value extent (lastTextRow, lastTextColumn), the drawing extent (lastRow, lastColumn), the "
      "elapsed time and the script's path. Exit codes: 0 done, 2 usage, 3 unreadable workbook, 4 unknown "
      "sheet, 5 protected sheet, 6 error value in a cell, 7 output not written, 8 AutoCAD not started, "
      "1 other failure.");
  convert->add_option("workbook", options->workbook, "the .xls workbook")->required();
  convert->add_option("--sheet", options->sheet, "the worksheet (default: the first)");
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
  convert->add_flag("--launch", options->launch, "start AutoCAD with the script afterwards");
  convert->add_option("--autocad", options->autocad,
                      "the AutoCAD executable for --launch (a C:\\ path is started through wine)");
  convert->callback([options, textType, &exitCode] {
    if (!textType->empty()) options->mtextOnly = *textType == "mtext";
    exitCode = RunConvert(*options, std::cout, std::cerr);
  });
}

}  // namespace gridwright::cli
