#include <algorithm>

#include "engine/lines/error_value_message.h"
#include "engine/progress.h"
#include "engine/stages.h"
#include "engine/text/cell_justification.h"
#include "engine/text/cell_text_values.h"
#include "engine/text/encode_cell_text.h"
#include "engine/text/sheet_look_text.h"
#include "engine/text/text_placement.h"

namespace gridwright::engine {
namespace {

// What the stage reuses from one cell to the next: the facts, the encoding buffers and the
// two commands, whose texts keep their capacity.
struct TextStageBuffers {
  CellTextFacts cell;
  CellTextBuffers encoding;
  MultilineText multiline;
  SingleLineText singleLine;
};

// One command for the cell, or for the merged area whose first cell it is.
void WriteCellText(RunContext& run, std::int32_t row, std::int32_t column, const host::CellArea& area, bool merged,
                   TextStageBuffers& buffers) {
  // A hidden row or column: the sheet does not show the text, and drawn it would lie on top
  // of its neighbours' texts.
  const float width = merged ? ColumnSpanWidth(run.grid, column, area.lastColumn) : ColumnSpanWidth(run.grid, column, column);
  const float height = merged ? RowSpanHeight(run.grid, row, area.lastRow) : RowSpanHeight(run.grid, row, row);
  if (!(width > 0) || !(height > 0)) return;

  CellTextFacts& cell = buffers.cell;
  ReadCellTextFacts(*run.state.worksheet, row, column, cell);
  const bool multiline = NeedsMultilineText(run, cell);
  std::string& text = multiline ? buffers.multiline.text : buffers.singleLine.text;
  EncodeCellText(run, cell, multiline, buffers.encoding, text);
  if (text.empty()) return;  // the format hides the value; an empty text would end the command early

  run.state.currentTextHeight = CellTextHeight(run, cell) * SheetLookShrinkFactor(run, row, column, width);
  const std::string& justification = CellJustification(run, cell, multiline);
  const float x = TextInsertionX(run, cell, area.lastColumn, merged);
  const float y = TextInsertionY(run, row, area.lastRow, merged);
  const std::int32_t angle = CellTextAngle(cell.orientation);
  const std::string& style = CellTextStyle(run, cell);

  Drawing& out = *run.state.scriptFileNumber;
  if (multiline) {
    MultilineText& command = buffers.multiline;
    command.x = x;
    command.y = y;
    command.justification = justification;
    command.angle = angle;
    command.style = style;
    command.height = run.state.currentTextHeight;
    command.lineSpacingFactor = LineSpacingFactorText(run);
    command.width = MTextWidth(run, cell, area.lastColumn, merged);
    out.Text(command);
  } else {
    SingleLineText& command = buffers.singleLine;
    command.style = style;
    command.justification = justification;
    command.x = x;
    command.y = y;
    command.height = run.state.currentTextHeight;
    command.angle = angle;
    out.Text(command);
  }
}

}  // namespace

void WriteCellTexts(RunContext& run) {
  const host::Worksheet& sheet = *run.state.worksheet;
  run.state.scriptFileNumber->SwitchLayer(run.drawing.textLayer);

  const std::int32_t lastRow = run.state.lastTextRow;
  const std::int32_t lastColumn = run.state.lastTextColumn;
  const double increment = (100.0 / 6) / lastRow;
  TextStageBuffers buffers;
  for (std::int32_t i = 1; i <= lastRow; ++i) {
    // Only a cell with a record can hold a value: the walk steps from one stretch of such
    // cells to the next.
    std::int32_t next = 1;  // the first column not yet walked
    while (next <= lastColumn) {
      const host::Worksheet::ColumnStretch stretch = sheet.NextCellsWithBorderOrValue(i, next, lastColumn);
      if (stretch.empty()) break;
      next = stretch.last + 1;
      for (std::int32_t j = stretch.first; j <= stretch.last; ++j) {
        bool empty = true;
        try {
          empty = host::ValueEqualsEmptyText(sheet.Value(i, j));
        } catch (const host::ErrorValueComparison&) {
          EndOnErrorValue(run, i, j);
        }
        if (empty) continue;

        const bool merged = sheet.MergeCells(i, j);
        const host::CellArea area = merged ? sheet.MergeArea(i, j) : host::CellArea{i, j, i, j};
        if (!merged || (area.firstRow == i && area.firstColumn == j)) WriteCellText(run, i, j, area, merged, buffers);
        if (merged) j = std::max(j, area.lastColumn);
        next = std::max(next, j + 1);
      }
    }
    run.state.progressPercent += increment;
    ShowProgressPercent(run);
    run.ui.ProcessPendingEvents();
  }

  run.state.scriptFileNumber->End();
  run.window.ProgressBar1 = 100;
  run.window.Label100 = "100%";
  run.ui.ShowProgress(100, run.window.Label100);
  run.ui.ProcessPendingEvents();
}

}  // namespace gridwright::engine
