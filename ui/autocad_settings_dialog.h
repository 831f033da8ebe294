// Form3: which AutoCAD to start, and a typed executable path. Non-modal. Its choices apply
// from the next start of the program.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "ui/autocad_location.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace gridwright::ui {

class AutocadSettingsDialog : public QDialog {
 public:
  // The window's height with the check box checked and unchecked, caption and border included.
  static constexpr int kShortHeightTwips = 2745;
  static constexpr int kTallHeightTwips = 3900;
  // What the caption and the border take of those heights.
  static constexpr int kCaptionAndBorderTwips = 450;

  AutocadSettingsDialog(AutocadLocation& location, QWidget* parent);

  // ECO: shows the dialog afresh from the state; an open dialog is only brought to the front.
  void Open();

  int WindowHeightTwips() const { return windowHeightTwips_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillControls();
  void SetWindowHeightTwips(int twips);
  void AcceptLocation();
  void BrowseForExecutable();  // 参照: picks the executable; under the Wine prefix as a "C:\" path

  AutocadLocation& location_;
  QButtonGroup* options_;
  QCheckBox* Check1_;
  QLineEdit* Text1_;
  int windowHeightTwips_ = kShortHeightTwips;
};

// A typed executable path names an existing file (a Windows-style path under the Wine prefix).
bool NamesExistingFile(const std::string& path);

// A file of this system as the path box shows it: under the Wine prefix's drive_c as "C:\...",
// anywhere else as it is.
std::string WindowsStylePathOf(const std::filesystem::path& file);

}  // namespace gridwright::ui
