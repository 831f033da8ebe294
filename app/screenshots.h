// Pictures of the main window and its three dialogs, for the documentation.
#pragma once

#include <QString>

namespace gridwright::ui {
class Form1;
}

namespace gridwright::app {

// Saves form1.png, form2.png, form3.png, form3-path.png, frmAbout.png, form1-menu.png (the 設定
// menu open), outputs.png and preview.png (of the dropped workbook's first sheet) into the folder.
bool SaveScreenshots(ui::Form1& window, const QString& folder);

}  // namespace gridwright::app
