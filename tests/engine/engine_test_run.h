// A run context over a sheet built in memory, with a recording user interface.
#pragma once

#include <functional>
#include <memory>

#include "engine/run_context.h"
#include "engine/sheet_preparation.h"
#include "host/model/workbook_builder.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine::testing_run {

struct TestRun {
  WindowState window;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RunContext run{window, fine, ui};

  // Opens the first sheet of the built workbook, as the first stage would, and prepares it.
  void Prepare(const std::function<void(host::WorkbookBuilder&, host::SheetBuilder&)>& build) {
    host::WorkbookBuilder book;
    host::SheetBuilder& sheet = book.AddSheet(u"Sheet1");
    build(book, sheet);
    run.state.excelApplication = std::make_unique<HostApplication>();
    run.state.workbook = book.Build();
    run.state.worksheet = &run.state.workbook->Worksheets("Sheet1");
    PrepareOpenedSheet(run);
  }
};

}  // namespace gridwright::engine::testing_run
