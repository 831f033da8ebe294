// One conversion run, as a click on the convert button starts it.
#pragma once

#include <string>

#include "engine/run_context.h"

namespace gridwright::engine {

enum class RunOutcome {
  Completed,          // the script is written (and AutoCAD started when asked)
  SelectionRejected,  // no workbook or no sheet chosen: the message was shown, nothing ran
  Aborted,            // the sheet could not be prepared (protected): the message was shown
  ApplicationEnded,   // an error value in a cell: the message was shown, the program must end now
  Failed,             // an error no stage handles; the caller shows `message`
};

// What went wrong in a Failed run.
enum class FailureKind { None, WorkbookUnreadable, UnknownSheet, OutputUnwritable, LaunchFailed, Other };

struct RunResult {
  RunOutcome outcome = RunOutcome::Completed;
  FailureKind failure = FailureKind::None;
  std::string message;  // UTF-8, names the file or program and the reason
};

// The selection check, the defaults of the four boxes, the stages in their order, the elapsed
// time; the window is disabled during the run and enabled again after it, whatever happens.
RunResult RunConversion(RunContext& run);

}  // namespace gridwright::engine
