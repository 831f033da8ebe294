// Exit codes of gridwright-cli (documented in the README).
#pragma once

namespace gridwright::cli {

enum ExitCode : int {
  kExitDone = 0,
  kExitOtherFailure = 1,        // an error no other code describes
  kExitUsage = 2,               // bad arguments
  kExitUnreadableWorkbook = 3,  // missing, unreadable, not .xls, encrypted, corrupt
  kExitUnknownSheet = 4,
  kExitProtectedSheet = 5,
  kExitErrorValue = 6,          // a cell holds an error value
  kExitOutputFailed = 7,        // the script (or another output) could not be written
  kExitLaunchFailed = 8,        // AutoCAD could not be started
  kExitSomeFailed = 9,          // converting several workbooks: at least one failed
};

}  // namespace gridwright::cli
