// Releasing what a run holds: the host objects and the open outputs.
#pragma once

#include "engine/run_context.h"

namespace gridwright::engine {

// DisplayAlerts := false, Quit, then worksheet, workbook and application released in this order.
// Nothing of the workbook is saved: the file on disk stays as it was.
void QuitAndReleaseHost(RunContext& run);

// Closes every output the run has open (the script and the other drawings' outputs) without
// completing it.
void CloseAllFiles(RunContext& run);

}  // namespace gridwright::engine
