// Everything one conversion run reads and writes, owned together instead of as globals. The
// stages take the context and communicate only through its records.
#pragma once

#include <string>
#include <vector>

#include "engine/conversion_state.h"
#include "engine/drawing.h"
#include "engine/script_form.h"
#include "engine/text_measure.h"
#include "engine/user_interface.h"
#include "engine/window_state.h"
#include "host/password.h"
#include "settings/fine_adjustments.h"

namespace gridwright::engine {

struct RunContext {
  RunContext(WindowState& window_, settings::FineAdjustments& fine_, UserInterface& ui_)
      : window(window_), fine(fine_), ui(ui_) {}

  WindowState& window;               // the main window's state (read: choices; written: progress, counts)
  settings::FineAdjustments& fine;   // read when needed: the dialog may change it during a run
  UserInterface& ui;
  ConversionState state;
  GridGeometry grid;
  DrawingSettings drawing;

  // Further writers that receive the same drawing as the script (DXF, pictures).
  std::vector<Drawing*> extraDrawings;
  // Start AutoCAD at the end of the run (the window always does; the command line on request).
  bool launchAutocad = true;
  // Asked when the workbook is encrypted with a password of its own (empty: such a workbook
  // is refused).
  host::PasswordSource passwords;
  // The AutoCAD the script is written for.
  ScriptForm scriptForm = ScriptForm::Classic;
  // The user named the script's path (-o): a symbolic link there is followed. The program
  // folder's scriptC.scr replaces a link planted at its name instead.
  bool followScriptLink = false;
  // False: no script is written at all, the drawing goes only to extraDrawings (--no-script).
  bool writeScript = true;
  // How wide texts are drawn, for the sheet look (the program hands in its font measure; the
  // classic drawing never asks).
  TextMeasure* textMeasure = nullptr;
  // The layer of the script's fills in the sheet look (the DXF's fill layer); empty: the script
  // draws no fills.
  std::string scriptFillLayer;
};

// Thrown after UserInterface::EndApplication: an error value ended the program from inside a run.
struct ApplicationEnded {};

}  // namespace gridwright::engine
