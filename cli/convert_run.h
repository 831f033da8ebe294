// One conversion from the command line: the same run as the window's, with the window's
// first-start values (or a settings file's) as the choices.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/drawing.h"
#include "engine/drawing_look.h"
#include "host/password.h"

namespace gridwright::cli {

struct ConvertOptions {
  std::string workbook;
  std::string sheet;         // empty: the workbook's first worksheet
  std::string output;        // empty: scriptC.scr in the program directory
  std::string settingsFile;  // empty: the window's first-start values
  std::optional<std::string> textLayer;        // GASO_T
  std::optional<std::string> lineLayer;        // GASO_K
  std::optional<std::string> horizontalStyle;  // T_YOKO
  std::optional<std::string> verticalStyle;    // T_TATE
  std::optional<std::string> font;             // Combo1
  std::optional<bool> mtextOnly;               // --text-type mtext (true) or dynamic (false)
  engine::DrawingLook look = engine::DrawingLook::Classic;  // --look classic|sheet
  bool launch = false;
  // The executable --launch starts; empty: the one the window would start with these settings
  // (the typed path, the stored version's standard path, else the first standard path found).
  std::string autocad;
  // Further outputs of the same drawing (empty: none), and whether the script is left out.
  std::string dxf;
  std::string svg;
  std::string png;
  int pngWidth = 1600;
  bool noFills = false;            // --no-fills: no cell fills in the DXF and the pictures
  std::string fillLayer = "FILL";  // the DXF layer of the fills
  bool scriptStyleNames = false;
  bool plainDxf = false;           // --dxf-profile plain: no inline codes, each run its own TEXT   // --dxf-style-names script: the DXF's text styles as the script's
  bool noScript = false;
  bool progress = true;  // the run's progress on a terminal (a batch shows its own instead)
  // The password of an encrypted workbook: the first line of this file; empty: asked on the
  // terminal. A batch passes the source it asks for all sheets of one workbook instead.
  std::string passwordFile;
  const host::PasswordSource* passwords = nullptr;
  // "2015": every TEXT names its justification and text evaluation is off (AutoCAD 2015 and
  // later); "classic": the form of the older releases; empty: by the release --launch starts.
  std::string scriptForm;
};

// Runs the conversion and returns the exit code (cli/exit_codes.h). Prints the four counts,
// the elapsed time and the script's path on `out`, messages and errors on `err` (and the
// progress there when `err` is a terminal). The further drawings receive what the script does.
int RunConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err,
               const std::vector<engine::Drawing*>& extraDrawings = {});

}  // namespace gridwright::cli
