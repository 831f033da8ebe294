// Form1: the main window. It holds the user's choices, starts conversion runs and shows their
// progress; it is the engine's user interface during a run.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <string>

#include "engine/run_context.h"
#include "engine/user_interface.h"
#include "engine/window_state.h"
#include "settings/fine_adjustments.h"
#include "ui/autocad_location.h"
#include "ui/main_menu.h"
#include "ui/window_preferences.h"
#include "ui/workbook_choice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace gridwright::ui {

class AboutDialog;
class AutocadSettingsDialog;
class ElidedLabel;
class FineAdjustmentDialog;
class PickOnlyFilter;
class PreviewWindow;

class Form1 : public QWidget, public engine::UserInterface {
  Q_OBJECT

 public:
  // The program directory holds settings.dat, window.ini and scriptC.scr.
  explicit Form1(std::filesystem::path programDirectory, QWidget* parent = nullptr);
  ~Form1() override;

  // The start-up sequence after the single-instance test: settings, script path, AutoCAD.
  // Start-up never stops on an error; the AutoCAD detection message (or, when only a newer
  // AutoCAD is installed, the offer to use it) is the only one it shows.
  void StartUp();

  // The open-file dialog of Command1 (given the folder to open in); replaceable so that tests
  // need no file dialog.
  using FileDialogFunction = std::function<std::string(QWidget* parent, const QString& folder)>;
  void SetFileDialog(FileDialogFunction dialog) { fileDialog_ = std::move(dialog); }
  // Where the sheet names come from (the workbook reader).
  void SetSheetLister(SheetLister lister) { listSheets_ = std::move(lister); }
  // Opens a file with the desktop's default program for its type; false when none could.
  using DocumentOpener = std::function<bool(const std::filesystem::path&)>;
  void SetDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

  const engine::WindowState& windowState() const { return window_; }
  const settings::FineAdjustments& fineAdjustments() const { return fine_; }
  const AutocadLocation& autocadLocation() const { return autocad_; }
  const engine::ConversionState& conversionState() const { return run_.state; }
  const WindowPreferences& preferences() const { return preferences_; }
  const MainMenu& menu() const { return menu_; }
  // The status line under the client area: the last run's time and files.
  QString statusText() const;
  bool runInProgress() const { return running_; }

  // A drop of these files (the first counts), as a drop on the window delivers them.
  void DropFiles(const std::vector<std::string>& paths);
  // A recent workbook chosen from the menu: like a drop of that file.
  void ChooseRecentWorkbook(const QString& path);
  // 表示 › プレビュー: records the chosen sheet's drawing and shows it.
  void ShowPreview();

  // engine::UserInterface
  void ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) override;
  void ShowProgress(int barValue, std::string_view labelText) override;
  void ProcessPendingEvents() override;
  void SetCountLabel(engine::CountLabel label, std::string_view text) override;
  void SetWindowEnabled(bool enabled) override;
  void ChoicesChanged() override;
  void EndApplication() override;

 signals:
  // Every window is closed; the program ends now.
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void ShowWorkbookChoice();
  void ShowChoices();
  void ChooseWorkbookWithDialog();
  void AfterChoice(const ChoiceResult& result);
  void SavePreferences();
  void OfferNewerAutocad();
  void ChooseOutputs();
  // 設定 > "シートの見た目どおりに描く": the look of every later run, kept in window.ini.
  void ChooseSheetLook(bool checked);
  void StartConversion();
  void ReportLaunchFailure(const std::string& reason, const std::filesystem::path& dxf);
  void ShowWrittenFiles(const std::vector<std::filesystem::path>& files);
  void RestoreFocus(QPointer<QWidget> focused);
  void SaveAndEnd();
  void EndProgram();

  std::filesystem::path programDirectory_;
  engine::WindowState window_;
  settings::FineAdjustments fine_;
  AutocadLocation autocad_;
  engine::RunContext run_;

  FileDialogFunction fileDialog_;
  SheetLister listSheets_;
  DocumentOpener openDocument_;
  WindowPreferences preferences_;
  MainMenu menu_;

  QWidget* client_ = nullptr;  // every control; disabled during a run
  QLabel* Label21_ = nullptr;
  ElidedLabel* Label1_ = nullptr;
  QLabel* Label20_ = nullptr;
  QListWidget* List1_ = nullptr;
  QLineEdit* GASO_T_ = nullptr;
  QLineEdit* GASO_K_ = nullptr;
  QLineEdit* T_YOKO_ = nullptr;
  QLineEdit* T_TATE_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  std::array<QRadioButton*, 2> Option1_{};
  QProgressBar* ProgressBar1_ = nullptr;
  QLabel* Label100_ = nullptr;
  QLabel* Label4_ = nullptr;
  QStatusBar* statusLine_ = nullptr;
  PickOnlyFilter* pickOnly_ = nullptr;

  FineAdjustmentDialog* form2_ = nullptr;
  AutocadSettingsDialog* form3_ = nullptr;
  AboutDialog* about_ = nullptr;
  PreviewWindow* preview_ = nullptr;

  bool running_ = false;
  bool enabled_ = true;
  bool ending_ = false;
  bool endRequested_ = false;
  int shownBar_ = 0;
  std::string shownLabel_;
  QElapsedTimer sinceEvents_;
};

}  // namespace gridwright::ui
