// The part of OpenAndPrepareSheet after the workbook and the sheet are open: the reshaping,
// the extent scans and their progress, and the protected-workbook path. Tests call it on
// sheets built in memory.
#pragma once

#include "engine/run_context.h"

namespace gridwright::engine {

// Needs run.state.excelApplication, workbook and worksheet; sets abortFlag.
void PrepareOpenedSheet(RunContext& run);

}  // namespace gridwright::engine
