#include <string>
#include <system_error>

#include "host/biff/biff_workbook_reader.h"
#include "host/model/model_workbook.h"
#include "host/biff/ole_container.h"
#include "host/workbook.h"
#include "platform/input_file.h"

namespace gridwright::host {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  // A device or a FIFO is refused, not read without end or waited on.
  try {
    return platform::ReadRegularFile(path);
  } catch (const platform::InputFileError& error) {
    using Kind = platform::InputFileError::Kind;
    std::error_code ignored;
    if (error.kind() == Kind::NotFound) throw WorkbookReadError(ReadErrorKind::FileNotFound, "the file does not exist");
    if (std::filesystem::is_directory(path, ignored))
      throw WorkbookReadError(ReadErrorKind::Unreadable, "it is a folder, not a workbook file");
    if (error.kind() == Kind::NotRegular) throw WorkbookReadError(ReadErrorKind::Unreadable, error.what());
    throw WorkbookReadError(ReadErrorKind::Unreadable, std::string("the file cannot be read (") + error.what() + ")");
  }
}

// Each buffer is let go as soon as the next step holds what it needs: the file once its
// workbook stream is out, the stream once its records are in the model.
std::unique_ptr<model::Workbook> ReadModel(std::vector<std::uint8_t>* file, const void* data, std::size_t size,
                                           bool namesOnly) {
  bool oldBookStream = false;
  std::vector<std::uint8_t> stream = ReadWorkbookStream(data, size, oldBookStream);
  if (file != nullptr) std::vector<std::uint8_t>().swap(*file);
  auto book = ReadBiffWorkbook(stream, namesOnly);
  std::vector<std::uint8_t>().swap(stream);
  model::FinalizeWorkbook(*book);
  return book;
}

}  // namespace

std::unique_ptr<Workbook> OpenWorkbookFromMemory(const void* data, std::size_t size) {
  return std::make_unique<ModelWorkbook>(ReadModel(nullptr, data, size, false));
}

std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = ReadFile(path);
  return std::make_unique<ModelWorkbook>(ReadModel(&bytes, bytes.data(), bytes.size(), false));
}

std::vector<std::string> ListSheets(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = ReadFile(path);
  const auto book = ReadModel(&bytes, bytes.data(), bytes.size(), true);
  std::vector<std::string> names;
  for (const model::Sheet& sheet : book->sheets) names.push_back(sheet.nameUtf8);
  return names;
}

}  // namespace gridwright::host
