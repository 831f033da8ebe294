// Opens the workbook, reshapes the chosen sheet so that its top and left edges become the
// bottom and right edges of a zero-size margin row and column, and finds the extent to draw.
#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "engine/cell_borders.h"
#include "engine/progress.h"
#include "engine/run_resources.h"
#include "engine/sheet_preparation.h"
#include "engine/stages.h"
#include "engine/window_labels.h"
#include "host/workbook.h"
#include "host/conversion_reshape.h"

namespace gridwright::engine {
namespace {

constexpr std::int32_t kCenterAcrossSelection = 7;
// A search ends after this many border-less cells; the sheet's last this-many rows (columns)
// are looked at cell by cell.
constexpr int kBorderlessRun = 10;
constexpr int kQuietColumnsToStop = 10;
constexpr double kBorderRowsStep = 0.0651;
constexpr int kSweepRepeats = 10001;

constexpr const char* kProtectedMessage =
    "Excelファイルが保護されています。　　\r\n\r\n保護を解除してから実行して下さい。　　";

// `Value` compared with the empty text. An error value holds a value: the scans count it as
// content (the drawing stages report it with its cell) instead of failing on it.
bool HoldsNoValue(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  const host::CellValue value = sheet.Value(row, column);
  if (value.kind == host::ValueKind::Error) return false;
  return host::ValueEqualsEmptyText(value);
}

// Scan A: the last row holding a value, over all columns; a merged area of the last filled
// cell counts down to its last row.
std::int32_t LastValueRow(const host::Worksheet& sheet) {
  const std::int32_t sheetRows = sheet.Limits().rows;
  const std::int32_t sheetColumns = sheet.Limits().columns;
  std::int32_t lastRow = 1;
  for (std::int32_t c = 1; c <= sheetColumns; ++c) {
    std::int32_t r = sheetRows;
    if (HoldsNoValue(sheet, sheetRows, c)) {
      r = sheet.EndUp(sheetRows, c);
      if (sheet.MergeCells(r, c)) r = std::max(r, sheet.MergeArea(r, c).lastRow);
    }
    lastRow = std::max(lastRow, r);
  }
  return lastRow;
}

// Scan B: the last column holding a value, over rows 1 ... lastRow; a centred-across-selection
// text extends over the run of such cells (never onto the last column), a merged area to its
// last column.
std::int32_t LastValueColumn(const host::Worksheet& sheet, std::int32_t lastRow) {
  const std::int32_t sheetColumns = sheet.Limits().columns;
  std::int32_t lastColumn = 1;
  for (std::int32_t r = 1; r <= lastRow; ++r) {
    std::int32_t c = sheetColumns;
    if (HoldsNoValue(sheet, r, sheetColumns)) {
      c = sheet.EndToLeft(r, sheetColumns);
      if (sheet.HorizontalAlignment(r, c) == kCenterAcrossSelection) {
        while (c + 1 <= sheetColumns - 1 && sheet.HorizontalAlignment(r, c + 1) == kCenterAcrossSelection) ++c;
      } else if (sheet.MergeCells(r, c)) {
        c = std::max(c, sheet.MergeArea(r, c).lastColumn);
      }
    }
    lastColumn = std::max(lastColumn, c);
  }
  return lastColumn;
}

// The last bordered row of column c below the value extent. A column whose search reaches the
// sheet's last row with neither a border-less run nor a border among the last rows (possible
// only when the values reach into those rows) adds nothing: it contributes lastTextRow.
std::int32_t BorderRowCandidate(const host::Worksheet& sheet, std::int32_t c, std::int32_t lastTextRow) {
  const std::int32_t sheetRows = sheet.Limits().rows;
  std::int32_t candidate = lastTextRow;
  int count = 0;
  for (std::int32_t r = lastTextRow + 1; r <= sheetRows; ++r) {
    if (!IsBordered(sheet, r, c)) {
      if (++count == kBorderlessRun) {
        candidate = r - kBorderlessRun;
        // A line on the top edge only is the bottom edge of the row above.
        if (HasOnlyBorder(sheet, candidate, c, host::kEdgeTop)) --candidate;
        break;
      }
    } else {
      count = 0;
      if (r > sheetRows - kBorderlessRun) candidate = HasOnlyBorder(sheet, r, c, host::kEdgeTop) ? r - 1 : r;
    }
  }
  return candidate;
}

// The same along row r, right of the value extent.
std::int32_t BorderColumnCandidate(const host::Worksheet& sheet, std::int32_t r, std::int32_t lastTextColumn) {
  const std::int32_t sheetColumns = sheet.Limits().columns;
  std::int32_t candidate = lastTextColumn;
  int count = 0;
  for (std::int32_t c = lastTextColumn + 1; c <= sheetColumns; ++c) {
    if (!IsBordered(sheet, r, c)) {
      if (++count == kBorderlessRun) {
        candidate = c - kBorderlessRun;
        if (HasOnlyBorder(sheet, r, candidate, host::kEdgeLeft)) --candidate;
        break;
      }
    } else {
      count = 0;
      if (c > sheetColumns - kBorderlessRun) candidate = HasOnlyBorder(sheet, r, c, host::kEdgeLeft) ? c - 1 : c;
    }
  }
  return candidate;
}

// Scan C, the first sixth of the progress display.
void ScanBorderRows(RunContext& run, const host::Worksheet& sheet) {
  ConversionState& state = run.state;
  state.progressPercent = 0;
  int quiet = 0;
  const std::int32_t valueColumns = state.lastColumn;
  const std::int32_t sheetColumns = sheet.Limits().columns;
  for (std::int32_t c = 1; c <= sheetColumns; ++c) {
    const std::int32_t candidate = BorderRowCandidate(sheet, c, state.lastTextRow);
    state.lastRow = std::max(state.lastRow, candidate);
    if (c > valueColumns) {
      if (candidate == state.lastTextRow) {
        if (++quiet == kQuietColumnsToStop) break;
      } else {
        quiet = 0;
      }
    }
    state.progressPercent += kBorderRowsStep;
    ShowProgressPercent(run);
    run.ui.ProcessPendingEvents();
  }
}

// Step 7: the display runs up through the values the early-stopped scan skipped, each shown
// 10,001 times (the user interfaces make a repeated value cheap), then stands at 100/6.
void SweepFirstPhase(RunContext& run) {
  const int from = static_cast<int>(run.state.progressPercent) + 1;
  for (int value = from; value <= 16; ++value) {
    const std::string label = std::to_string(value) + "% ";
    run.window.ProgressBar1 = value;
    run.window.Label100 = label;
    for (int i = 0; i < kSweepRepeats; ++i) {
      run.ui.ShowProgress(value, label);
      run.ui.ProcessPendingEvents();
    }
  }
  run.state.progressPercent = 16.666666;
  ShowProgressPercent(run);
}

// Scan D, the second sixth.
void ScanBorderColumns(RunContext& run, const host::Worksheet& sheet) {
  ConversionState& state = run.state;
  state.lastTextColumn = state.lastColumn;
  const double step = (100.0 / 6) / state.lastRow;
  for (std::int32_t r = 1; r <= state.lastRow; ++r) {
    state.lastColumn = std::max(state.lastColumn, BorderColumnCandidate(sheet, r, state.lastTextColumn));
    state.progressPercent += step;
    ShowProgressPercent(run);
    run.ui.ProcessPendingEvents();
  }
}

void FailAsProtected(RunContext& run) {
  QuitAndReleaseHost(run);
  CloseAllFiles(run);
  run.ui.ShowMessage(kProtectedMessage, "確認", MessageIcon::Exclamation);
  run.state.abortFlag = 1;
}

}  // namespace

void PrepareOpenedSheet(RunContext& run) {
  ConversionState& state = run.state;
  run.window.ProgressBar1 = 0;
  run.ui.ShowProgress(0, run.window.Label100);
  state.abortFlag = 0;
  try {
    host::Worksheet& sheet = *state.worksheet;
    host::ReshapeForConversion(sheet);

    state.lastRow = LastValueRow(sheet);
    state.lastColumn = 1;
    ShowCountLabel(run, CountLabel::Label5, state.lastRow);
    state.lastColumn = LastValueColumn(sheet, state.lastRow);
    ShowCountLabel(run, CountLabel::Label8, state.lastColumn);
    state.lastTextRow = state.lastRow;

    ScanBorderRows(run, sheet);
    SweepFirstPhase(run);
    ShowCountLabel(run, CountLabel::Label6, state.lastRow);

    ScanBorderColumns(run, sheet);
    ShowCountLabel(run, CountLabel::Label7, state.lastColumn);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    FailAsProtected(run);
  }
}

void OpenAndPrepareSheet(RunContext& run) {
  ConversionState& state = run.state;
  // Failures while opening are the run's to report (unreadable workbook, unknown sheet).
  state.excelApplication = std::make_unique<HostApplication>();
  state.workbook = host::OpenWorkbook(run.window.TextA, run.passwords);
  state.worksheet = &state.workbook->Worksheets(run.window.SelectedSheet());
  PrepareOpenedSheet(run);
}

}  // namespace gridwright::engine
