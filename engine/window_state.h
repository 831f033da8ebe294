// The user's choices for a conversion and the results a run shows, as the main window holds
// them. The window keeps its widgets and this record in step; the engine reads and writes the
// record, and tells the window through UserInterface what it changed.
#pragma once

#include <string>
#include <vector>

#include "engine/drawing_look.h"

namespace gridwright::engine {

struct WindowState {
  std::string TextA;                    // full path of the chosen workbook (never visible)
  std::string Label1;                   // " " + the workbook's file name; empty when none
  std::vector<std::string> List1Items;  // sheet names of the chosen workbook
  int List1ListIndex = -1;              // selected sheet, -1 when none
  std::string GASO_T = "MOJI";          // text layer
  std::string GASO_K = "KEISEN";        // line layer
  std::string T_YOKO = "Standard";      // horizontal text style
  std::string T_TATE = "@Standard";     // vertical text style
  std::string Combo1 = "ＭＳ Ｐゴシック";  // font of the text styles
  bool Option1Multiline = true;         // Option1(1) "マルチＴＥＸＴのみ（推奨）" selected; false: Option1(0)
  DrawingLook look = DrawingLook::Classic;  // 設定 > "シートの見た目どおりに描く" checked: Sheet
  int ProgressBar1 = 0;
  std::string Label100 = "  0% ";
  std::string Label4 = "AutoCAD  Ver?";
  std::string Label5 = "ＭＡＸ行";
  std::string Label8 = "ＭＡＸ列";
  std::string Label6 = "ＭＡＸ行";
  std::string Label7 = "ＭＡＸ列";
  std::string Label32 = "SEC";

  // The item text of List1's selection, or empty when none is selected.
  std::string SelectedSheet() const {
    return List1ListIndex >= 0 && List1ListIndex < static_cast<int>(List1Items.size()) ? List1Items[List1ListIndex]
                                                                                         : std::string();
  }
};

// The font box's fixed list.
inline const std::vector<std::string> kCombo1Items = {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ 明朝"};

}  // namespace gridwright::engine
