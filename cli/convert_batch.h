// gridwright-cli convert on several workbooks, a folder of them, or every sheet of one: each
// workbook and sheet gets its own set of outputs, named after them, and one summary line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/convert_run.h"

namespace gridwright::cli {

// Several workbooks or a folder among the inputs, or every sheet asked for.
bool IsBatch(const std::vector<std::string>& inputs, bool allSheets);

// The .xls files of the inputs: a folder stands for the .xls files directly in it, by name.
std::vector<std::string> ExpandWorkbooks(const std::vector<std::string>& inputs);

// "<workbook stem>_<sheet>" with the characters a file name cannot hold replaced by "_".
std::string OutputStem(const std::string& workbook, const std::string& sheet);

// Converts every workbook (and sheet) with `common`'s choices; the output options name
// folders (created when missing): scripts go to the -o folder or beside each workbook. Two
// conversions never share an output file: a later one's name gets "_2", "_3", ..., said on
// its summary line, decided before any runs. The summary lines and each conversion's messages
// come in input order whatever the jobs. A workbook that fails does not stop the others. Returns kExitDone when every conversion
// succeeded, kExitSomeFailed otherwise, or kExitUsage / kExitOutputFailed before starting.
// How a batch runs: `jobs` conversions side by side (in worker processes, so that one that
// fails badly cannot end the others), and its progress on the terminal.
struct BatchRun {
  int jobs = 1;
  bool progress = false;
};

int RunConvertBatch(const std::vector<std::string>& inputs, bool allSheets, const ConvertOptions& common,
                    std::ostream& out, std::ostream& err, const BatchRun& run = {});

}  // namespace gridwright::cli
