// Choosing the workbook and listing its sheets, on the main window's state.
#pragma once

#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/window_state.h"

namespace gridwright::ui {

// The worksheet names of a workbook; throws (host::WorkbookReadError) when it cannot be read.
using SheetLister = std::function<std::vector<std::string>(const std::filesystem::path&)>;

// A message for the user when the chosen workbook could not be listed; empty when all went well
// or the choice was refused silently.
struct ChoiceResult {
  std::string errorMessage;
};

inline constexpr const char* kOpenDialogTitle = QT_TRANSLATE_NOOP("Gridwright", "  変換したいEXCELファイルを選択");

// After the last "." of the file name: "xls" or "XLS" exactly (an .xls in mixed case is refused,
// as it always was), or a package's xlsx, xlsm, xltx or xltm in any case of letters.
bool HasWorkbookExtension(const std::string& path);

// After the open-file dialog closed; `chosenPath` is empty when it was cancelled, which leaves
// everything as it was. A refused extension clears the choice; no sheet is selected afterwards.
ChoiceResult ChooseWorkbookByDialog(engine::WindowState& window, const std::string& chosenPath,
                                    const SheetLister& listSheets);

// After files were dropped: only the first counts; a refused extension changes nothing; the
// first sheet is selected so that a run can start at once.
ChoiceResult ChooseWorkbookByDrop(engine::WindowState& window, const std::vector<std::string>& droppedPaths,
                                  const SheetLister& listSheets);

}  // namespace gridwright::ui
