/*
 * Turns a sheet into dump lines and a whole conversion into the bytes of its script, so that the
 * package tests can compare workbooks as plain text. Prepare changes the sheet itself, so it has
 * to run before DumpLines, which is told its result to number the cells accordingly.
 */
#include "tests/packages/package_support.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/conversion_run.h"
#include "host/conversion_reshape.h"
#include "host/sheet_dump.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"

namespace gridwright::host::testing {
bool Prepare(Worksheet& sheet) {
  try {
    ReshapeForConversion(sheet);
    return true;
  } catch (const SheetProtected&) {
    return false;
  }
}

std::vector<std::string> DumpLines(const Worksheet& sheet, bool prepared, const CellArea* area) {
  std::ostringstream out;
  DumpSheet(sheet, area != nullptr ? *area : UsedArea(sheet), prepared, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ConvertToScript(const std::filesystem::path& book, const std::string& sheet, std::string* failure) {
  // mkdtemp writes the folder's real name over the X's, so it needs a string it may change; each
  // call gets a folder of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "gridwright-package-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  engine::WindowState window;
  window.TextA = book.string();
  window.Label1 = " " + book.filename().string();
  window.List1Items = {sheet};
  window.List1ListIndex = 0;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  engine::RunContext run{window, fine, ui};
  run.state.scriptPath = (dir / "scriptC.scr").string();
  run.launchAutocad = false;
  const engine::RunResult result = engine::RunConversion(run);
  std::string script;
  if (result.outcome == engine::RunOutcome::Completed) {
    std::ifstream in(run.state.scriptPath, std::ios::binary);
    script.assign(std::istreambuf_iterator<char>(in), {});
  } else if (failure != nullptr) {
    *failure = result.message;
  }
  // Done after the script has been read, and also when the run did not complete.
  std::filesystem::remove_all(dir);
  return script;
}

}  // namespace gridwright::host::testing
