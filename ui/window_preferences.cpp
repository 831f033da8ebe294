/*
 * Keeps the window's preferences in an INI file through QSettings. LoadPreferences and
 * SavePreferences use the same keys, so a renamed key has to change in both or its stored value is
 * lost. RememberWorkbook changes just the structure in memory; saving is a separate step.
 */
#include "ui/window_preferences.h"

#include <QFileInfo>
#include <QSettings>

namespace gridwright::ui {

std::filesystem::path PreferencesPathIn(const std::filesystem::path& programDirectory) {
  return programDirectory / "window.ini";
}

WindowPreferences LoadPreferences(const std::filesystem::path& file) {
  WindowPreferences preferences;
  const QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  QStringList recent = ini.value(QStringLiteral("recent/workbooks")).toStringList();
  // A key with an empty value reads back as a list holding one empty string.
  recent.removeAll(QString());
  recent.removeDuplicates();
  // Cut after the empty and repeated entries are gone, so that they take no place from real ones.
  preferences.recentWorkbooks = recent.mid(0, kRecentWorkbookCount);
  preferences.lastFolder = ini.value(QStringLiteral("dialog/lastFolder")).toString();
  preferences.outputs.dxf = ini.value(QStringLiteral("outputs/dxf"), false).toBool();
  preferences.outputs.png = ini.value(QStringLiteral("outputs/png"), false).toBool();
  preferences.outputs.svg = ini.value(QStringLiteral("outputs/svg"), false).toBool();
  preferences.outputs.folder = ini.value(QStringLiteral("outputs/folder")).toString();
  preferences.sheetLook = ini.value(QStringLiteral("drawing/sheetLook"), false).toBool();
  return preferences;
}

bool SavePreferences(const std::filesystem::path& file, const WindowPreferences& preferences) {
  QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  ini.setValue(QStringLiteral("recent/workbooks"), preferences.recentWorkbooks);
  ini.setValue(QStringLiteral("dialog/lastFolder"), preferences.lastFolder);
  ini.setValue(QStringLiteral("outputs/dxf"), preferences.outputs.dxf);
  ini.setValue(QStringLiteral("outputs/png"), preferences.outputs.png);
  ini.setValue(QStringLiteral("outputs/svg"), preferences.outputs.svg);
  ini.setValue(QStringLiteral("outputs/folder"), preferences.outputs.folder);
  ini.setValue(QStringLiteral("drawing/sheetLook"), preferences.sheetLook);
  // setValue changes the values in memory; sync() writes them out, so the status is asked after
  // it.
  ini.sync();
  return ini.status() == QSettings::NoError;
}

void RememberWorkbook(WindowPreferences& preferences, const QString& path) {
  // Removing the path first keeps it from appearing twice: A, B, C becomes C, A, B when C is
  // opened again. Paths are compared as exact text.
  preferences.recentWorkbooks.removeAll(path);
  preferences.recentWorkbooks.prepend(path);
  while (preferences.recentWorkbooks.size() > kRecentWorkbookCount) preferences.recentWorkbooks.removeLast();
  preferences.lastFolder = QFileInfo(path).absolutePath();
}

}  // namespace gridwright::ui
