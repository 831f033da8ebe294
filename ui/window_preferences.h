// What the window keeps beyond settings.dat: the recent workbooks, the folder the file dialog
// opens in, the further outputs of a run and the look of the drawing. It lives in window.ini beside settings.dat (an INI
// file), so that the 497-byte record stays exactly what it always was.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace gridwright::ui {

inline constexpr int kRecentWorkbookCount = 8;

struct OutputChoice {
  bool dxf = false;
  bool png = false;
  bool svg = false;
  QString folder;  // empty: the program folder
};

struct WindowPreferences {
  QStringList recentWorkbooks;  // newest first, at most kRecentWorkbookCount
  QString lastFolder;           // of the last workbook chosen
  OutputChoice outputs;
  bool sheetLook = false;  // 設定 > "シートの見た目どおりに描く"
};

std::filesystem::path PreferencesPathIn(const std::filesystem::path& programDirectory);

// The file's values; missing or unreadable values keep their defaults.
WindowPreferences LoadPreferences(const std::filesystem::path& file);
// Written beside the file and renamed over it (QSettings does so). False when it failed.
bool SavePreferences(const std::filesystem::path& file, const WindowPreferences& preferences);

// The workbook goes to the front of the recent list (once), and its folder becomes the last one.
void RememberWorkbook(WindowPreferences& preferences, const QString& path);

}  // namespace gridwright::ui
