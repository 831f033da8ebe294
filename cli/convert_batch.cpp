#include "cli/convert_batch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "cli/exit_codes.h"
#include "cli/read_error_reason.h"
#include "cli/password_source.h"
#include "host/workbook.h"

namespace gridwright::cli {
namespace {

namespace fs = std::filesystem;

bool IsXls(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xls";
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
      if (entry.is_regular_file(error) && IsXls(entry.path())) found.push_back(entry.path().string());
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
                    std::ostream& out, std::ostream& err) {
  if (common.launch) {
    err << "gridwright-cli: --launch は 1 つのブックの 1 つのシートにだけ使えます\n";
    return kExitUsage;
  }
  const std::vector<std::string> workbooks = ExpandWorkbooks(inputs);
  if (workbooks.empty()) {
    err << "gridwright-cli: 変換する .xls ファイルがありません\n";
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

  int converted = 0, failed = 0;
  std::set<std::string> taken;  // the output files given to a conversion of this batch
  for (const auto& workbook : workbooks) {
    // One workbook's sheets are converted with the password asked once for it.
    CommandLinePasswords passwords(common.passwordFile, workbook);
    std::vector<std::string> sheets;
    if (!common.sheet.empty()) {
      sheets = {common.sheet};
    } else {
      try {
        sheets = host::ListSheets(workbook, passwords.source());
      } catch (const host::WorkbookReadError& error) {
        out << "failed " << workbook << " (exit " << kExitUnreadableWorkbook << "): ブックを開けません (" << ReadErrorReason(error)
            << ")\n";
        ++failed;
        continue;
      }
      if (sheets.empty()) {
        out << "failed " << workbook << " (exit " << kExitUnknownSheet << "): ワークシートがありません\n";
        ++failed;
        continue;
      }
      if (!allSheets) sheets.resize(1);
    }
    for (const auto& sheet : sheets) {
      ConvertOptions options = common;
      options.passwords = &passwords.source();
      options.workbook = workbook;
      options.sheet = sheet;
      // Workbooks of the same name in different folders, or names that become the same once
      // mended, would overwrite each other's outputs: a later one gets "_2", "_3", ...
      const std::string stem = OutputStem(workbook, sheet);
      std::string suffix;
      for (int n = 2;; ++n) {
        std::vector<std::string> keys;
        for (const std::string& file : NameOutputs(common, workbook, stem + suffix, options)) keys.push_back(FileKey(file));
        if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return taken.contains(key); })) {
          taken.insert(keys.begin(), keys.end());
          break;
        }
        suffix = "_" + std::to_string(n);
      }

      std::ostringstream details, messages;
      const int code = RunConvert(options, details, messages);
      err << messages.str();
      if (code == kExitDone) {
        ++converted;
        out << "ok " << workbook << " [" << sheet << "] ->";
        if (!options.noScript) out << " " << options.output;
        for (const std::string* file : {&options.dxf, &options.svg, &options.png})
          if (!file->empty()) out << " " << *file;
        if (!suffix.empty()) out << " (" << stem << " と重なるため " << suffix << " を付けました)";
        out << "\n";
      } else {
        ++failed;
        out << "failed " << workbook << " [" << sheet << "] (exit " << code << "): " << FirstLine(messages.str()) << "\n";
      }
    }
  }
  out << "converted " << converted << ", failed " << failed << "\n";
  return failed == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace gridwright::cli
