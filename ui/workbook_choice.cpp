/*
 * Turns a path from the open dialog or from a drop into the window's chosen workbook and its sheet
 * list. Both entry points copy the window state before changing it, then hand an accepted path to
 * one shared routine. That routine writes the new choice, calls the sheet lister and puts the
 * copied fields back if it throws. The two differ in what a refused extension does and in whether
 * a sheet ends up selected.
 */
#include "ui/workbook_choice.h"

#include <cctype>
#include <exception>

#include "engine/read_error_text.h"
#include "host/workbook.h"

namespace gridwright::ui {
namespace {

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "a.b.xlsx" gives "xlsx", while "Book" and "Book." both give an empty string. Searching the bare
// file name keeps a dot in a folder name from counting.
std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Fills TextA, Label1 and List1 for the path. A workbook that cannot be read brings back the
// choice that was in force before, so that a failed choice never loses a good one.
ChoiceResult ListChosenWorkbook(engine::WindowState& window, const engine::WindowState& before, const std::string& path,
                                const SheetLister& listSheets) {
  window.TextA = path;
  window.Label1 = " " + FileNameOf(path);
  window.List1Items.clear();
  window.List1ListIndex = -1;
  try {
    window.List1Items = listSheets(path);
    return {};
  } catch (const std::exception& error) {
    window.TextA = before.TextA;
    window.Label1 = before.Label1;
    window.List1Items = before.List1Items;
    window.List1ListIndex = before.List1ListIndex;
    const auto* readError = dynamic_cast<const host::WorkbookReadError*>(&error);
    const std::string reason = readError != nullptr ? engine::ReadErrorText(readError->kind()) : error.what();
    return {"EXCELファイルを読み込めません。\r\n\r\n" + path + "\r\n" + reason};
  }
}

}  // namespace

bool HasWorkbookExtension(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  // "Xls" fails here and its lowered form is not in the list below, so it is refused, whereas
  // "XlsX" passes as "xlsx".
  if (extension == "xls" || extension == "XLS") return true;
  std::string lower = extension;
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "xlsx" || lower == "xlsm" || lower == "xltx" || lower == "xltm";
}

ChoiceResult ChooseWorkbookByDialog(engine::WindowState& window, const std::string& chosenPath,
                                    const SheetLister& listSheets) {
  if (chosenPath.empty()) return {};
  const engine::WindowState before = window;
  if (!HasWorkbookExtension(chosenPath)) {
    window.TextA = chosenPath;
    window.Label1.clear();
    window.List1Items.clear();
    window.List1ListIndex = -1;
    return {};
  }
  return ListChosenWorkbook(window, before, chosenPath, listSheets);
}

ChoiceResult ChooseWorkbookByDrop(engine::WindowState& window, const std::vector<std::string>& droppedPaths,
                                  const SheetLister& listSheets) {
  if (droppedPaths.empty() || !HasWorkbookExtension(droppedPaths.front())) return {};
  const engine::WindowState before = window;
  ChoiceResult result = ListChosenWorkbook(window, before, droppedPaths.front(), listSheets);
  // An empty sheet list stays at -1, and after an error the restored selection must not be
  // overwritten.
  if (result.errorMessage.empty() && !window.List1Items.empty()) window.List1ListIndex = 0;
  return result;
}

}  // namespace gridwright::ui
