#include "cli/convert_batch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "cli/batch_progress.h"
#include "cli/parallel_children.h"

#include "cli/exit_codes.h"
#include "cli/read_error_reason.h"
#include "cli/password_source.h"
#include "fonts/freetype_text_measure.h"
#include "host/workbook.h"
#include "platform/cp932.h"

namespace gridwright::cli {
namespace {

namespace fs = std::filesystem;

// One line of the batch's report: a conversion to run, or a workbook that failed while the
// batch was planned (its whole summary line).
struct BatchEntry {
  ConvertOptions options;
  std::string stem, suffix;  // the outputs' name, and what was added to it
  std::string failure;
};

// The workbooks a folder stands for, by name: what opens them is told by their content.
bool IsWorkbookName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xls" || extension == ".xlsx" || extension == ".xlsm";
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  const std::string prefix = "gridwright-cli: ";
  if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
  return line;
}

// Names the outputs of `options` after `stem` and returns the files the conversion will write.
std::vector<std::string> NameOutputs(const ConvertOptions& common, const std::string& workbook, const std::string& stem,
                                     ConvertOptions& options) {
  const fs::path scriptFolder = common.output.empty() ? fs::path(workbook).parent_path() : fs::path(common.output);
  options.output = (scriptFolder / (stem + ".scr")).string();
  if (!common.dxf.empty()) options.dxf = (fs::path(common.dxf) / (stem + ".dxf")).string();
  if (!common.svg.empty()) options.svg = (fs::path(common.svg) / (stem + ".svg")).string();
  if (!common.png.empty()) options.png = (fs::path(common.png) / (stem + ".png")).string();
  std::vector<std::string> files;
  if (!options.noScript) files.push_back(options.output);
  for (const std::string* file : {&options.dxf, &options.svg, &options.png})
    if (!file->empty()) files.push_back(*file);
  return files;
}

// One spelling per file: "./a" and "a" are the same file, and so are "A.dxf" and "a.dxf" on a
// file system that ignores case.
std::string FileKey(const std::string& file) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(file, error);
  if (error) path = fs::absolute(file, error).lexically_normal();
  std::string key = path.string();
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

// The sheets of each workbook, listed by `jobs` workers; nothing for a workbook that could not
// be listed without a password or at all.
std::vector<std::optional<std::vector<std::string>>> ListSideBySide(const std::vector<std::string>& workbooks, int jobs) {
  std::vector<std::optional<std::vector<std::string>>> listed(workbooks.size());
  const auto list = [&workbooks](std::size_t w, int& code) {
    std::string names;  // each followed by a NUL, which no sheet name holds
    try {
      for (const std::string& name : host::ListSheets(workbooks[w])) names.append(name).push_back('\0');
    } catch (const host::WorkbookReadError&) {
      code = 1;
    }
    return names;
  };
  RunInChildren(workbooks.size(), jobs, list, [&listed](std::size_t w, ChildOutcome outcome) {
    if (outcome.signal != 0 || outcome.exitCode != 0) return;
    std::vector<std::string>& names = listed[w].emplace();
    for (std::size_t from = 0, end; (end = outcome.output.find('\0', from)) != std::string::npos; from = end + 1)
      names.push_back(outcome.output.substr(from, end - from));
  });
  return listed;
}

}  // namespace

bool IsBatch(const std::vector<std::string>& inputs, bool allSheets) {
  if (allSheets || inputs.size() > 1) return true;
  std::error_code ignored;
  return !inputs.empty() && fs::is_directory(inputs.front(), ignored);
}

std::vector<std::string> ExpandWorkbooks(const std::vector<std::string>& inputs) {
  std::vector<std::string> workbooks;
  for (const auto& input : inputs) {
    std::error_code error;
    if (!fs::is_directory(input, error)) {
      workbooks.push_back(input);
      continue;
    }
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(input, error))
      if (entry.is_regular_file(error) && IsWorkbookName(entry.path())) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    workbooks.insert(workbooks.end(), found.begin(), found.end());
  }
  return workbooks;
}

std::string OutputStem(const std::string& workbook, const std::string& sheet) {
  std::string stem = fs::path(workbook).stem().string() + "_" + sheet;
  for (char& c : stem)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20) c = '_';
  return stem;
}

int RunConvertBatch(const std::vector<std::string>& inputs, bool allSheets, const ConvertOptions& common,
                    std::ostream& out, std::ostream& err, const BatchRun& run) {
  if (common.launch) {
    err << "gridwright-cli: --launch は 1 つのブックの 1 つのシートにだけ使えます\n";
    return kExitUsage;
  }
  const std::vector<std::string> workbooks = ExpandWorkbooks(inputs);
  if (workbooks.empty()) {
    err << "gridwright-cli: 変換するブック（.xls、.xlsx、.xlsm）がありません\n";
    return kExitUsage;
  }
  // The output options name folders here.
  for (const std::string* folder : {&common.output, &common.dxf, &common.svg, &common.png}) {
    if (folder->empty()) continue;
    std::error_code error;
    fs::create_directories(*folder, error);
    if (!fs::is_directory(*folder)) {
      err << "gridwright-cli: 出力フォルダを作れません: " << *folder << " (" << error.message() << ")\n";
      return kExitOutputFailed;
    }
  }

  // First every conversion is planned and named, in input order, so that the names do not
  // depend on which conversion ends first; then they run, one after the other or side by side.
  std::vector<BatchEntry> entries;
  std::vector<std::unique_ptr<CommandLinePasswords>> passwords;
  std::set<std::string> taken;  // the output files given to a conversion of this batch
  // Side by side, the sheets are listed side by side as well, asking for no password; a
  // workbook whose listing failed there is listed again here, as one after the other does.
  std::vector<std::optional<std::vector<std::string>>> listed(workbooks.size());
  if (run.jobs > 1 && workbooks.size() > 1) {
    out.flush();
    err.flush();
    std::fflush(nullptr);
    listed = ListSideBySide(workbooks, run.jobs);
  }
  for (std::size_t w = 0; w < workbooks.size(); ++w) {
    const std::string& workbook = workbooks[w];
    // One workbook's sheets are converted with the password asked once for it.
    passwords.push_back(std::make_unique<CommandLinePasswords>(common.passwordFile, workbook));
    const host::PasswordSource& source = passwords.back()->source();
    std::vector<std::string> sheets;
    if (!common.sheet.empty()) {
      sheets = {common.sheet};
      // Side by side, no conversion may ask on the terminal: an encrypted workbook's password
      // is asked here, once, and the runs find it. What the listing finds is the run's to say.
      if (run.jobs > 1 && !listed[w]) {
        try {
          host::ListSheets(workbook, source);
        } catch (const host::WorkbookReadError&) {
        }
      }
    } else {
      try {
        sheets = listed[w] ? *listed[w] : host::ListSheets(workbook, source);
      } catch (const host::WorkbookReadError& error) {
        entries.push_back({{}, {}, {}, "failed " + workbook + " (exit " + std::to_string(kExitUnreadableWorkbook) +
                                           "): ブックを開けません (" + ReadErrorReason(error) + ")\n"});
        continue;
      }
      if (sheets.empty()) {
        entries.push_back(
            {{}, {}, {}, "failed " + workbook + " (exit " + std::to_string(kExitUnknownSheet) + "): ワークシートがありません\n"});
        continue;
      }
      if (!allSheets) sheets.resize(1);
    }
    for (const auto& sheet : sheets) {
      BatchEntry entry;
      ConvertOptions& options = entry.options;
      options = common;
      options.passwords = &source;
      options.workbook = workbook;
      options.sheet = sheet;
      options.progress = false;  // the batch shows its own
      // Workbooks of the same name in different folders, or names that become the same once
      // mended, would overwrite each other's outputs: a later one gets "_2", "_3", ...
      entry.stem = OutputStem(workbook, sheet);
      for (int n = 2;; ++n) {
        std::vector<std::string> keys;
        for (const std::string& file : NameOutputs(common, workbook, entry.stem + entry.suffix, options))
          keys.push_back(FileKey(file));
        if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return taken.contains(key); })) {
          taken.insert(keys.begin(), keys.end());
          break;
        }
        entry.suffix = "_" + std::to_string(n);
      }
      entries.push_back(std::move(entry));
    }
  }

  std::vector<std::size_t> conversions;  // the entries that run
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].failure.empty()) conversions.push_back(i);
  BatchProgress progress(err, run.progress, conversions.size());
  int converted = 0, failed = 0;
  std::size_t shown = 0;  // the entries reported
  // Reports every entry up to `last`, the failures found while planning among them.
  const auto reportUpTo = [&](std::size_t last, int code, const std::string& messages) {
    progress.Clear();
    for (; shown < last; ++shown) {
      out << entries[shown].failure;
      ++failed;
    }
    if (last < entries.size()) {
      const BatchEntry& entry = entries[last];
      const ConvertOptions& options = entry.options;
      err << messages;
      if (code == kExitDone) {
        ++converted;
        out << "ok " << options.workbook << " [" << options.sheet << "] ->";
        if (!options.noScript) out << " " << options.output;
        for (const std::string* file : {&options.dxf, &options.svg, &options.png})
          if (!file->empty()) out << " " << *file;
        if (!entry.suffix.empty()) out << " (" << entry.stem << " と重なるため " << entry.suffix << " を付けました)";
        out << "\n";
      } else {
        ++failed;
        out << "failed " << options.workbook << " [" << options.sheet << "] (exit " << code << "): " << FirstLine(messages)
            << "\n";
      }
      ++shown;
      progress.Step();
    }
    out.flush();
    err.flush();
  };
  const auto convert = [&](std::size_t k, int& code) {
    std::ostringstream details, messages;
    code = RunConvert(entries[conversions[k]].options, details, messages);
    return messages.str();
  };

  if (run.jobs <= 1 || conversions.size() <= 1) {
    for (std::size_t k = 0; k < conversions.size(); ++k) {
      int code = 0;
      const std::string messages = convert(k, code);
      reportUpTo(conversions[k], code, messages);
    }
  } else {
    out.flush();
    err.flush();
    std::fflush(nullptr);  // a worker must not write again what the parent's buffers hold
    platform::PrepareCp932();  // made once here, not once in every worker
    // For the sheet look, fontconfig reads its configuration and caches here, once (tens of
    // milliseconds), and every worker finds them read.
    const std::unique_ptr<engine::TextMeasure> sharedFonts = fonts::MeasureForLook(common.look);
    RunInChildren(conversions.size(), run.jobs, convert, [&](std::size_t k, ChildOutcome outcome) {
      if (outcome.signal != 0) {
        outcome.output += "gridwright-cli: 変換が異常終了しました (シグナル " + std::to_string(outcome.signal) + ")\n";
        outcome.exitCode = kExitOtherFailure;
      }
      reportUpTo(conversions[k], outcome.exitCode, outcome.output);
    });
  }
  reportUpTo(entries.size(), 0, {});
  progress.Clear();
  out << "converted " << converted << ", failed " << failed << "\n";
  return failed == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace gridwright::cli
