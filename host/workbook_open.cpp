#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "host/biff/biff_workbook_reader.h"
#include "host/model/model_workbook.h"
#include "host/biff/ole_container.h"
#include "host/xlsx/package_reader.h"
#include "host/workbook.h"

namespace gridwright::host {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status))
    throw WorkbookReadError(ReadErrorKind::FileNotFound, "the file does not exist");
  if (std::filesystem::is_directory(status))
    throw WorkbookReadError(ReadErrorKind::Unreadable, "it is a folder, not a workbook file");
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown reason";
    throw WorkbookReadError(ReadErrorKind::Unreadable, "the file cannot be opened for reading (" + reason + ")");
  }
  std::vector<std::uint8_t> bytes;
  const auto size = std::filesystem::file_size(path, error);
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
    if (file.eof()) break;
  }
  if (file.bad()) throw WorkbookReadError(ReadErrorKind::Unreadable, "the file cannot be read (I/O error)");
  return bytes;
}

// The format is told by the content, never by the file's name: a ZIP package is an .xlsx (or
// .xlsm, .xltx, .xltm), anything else goes to the compound-file reader, which tells what it
// is not. Each buffer is let go as soon as the next step holds what it needs: the file once
// its workbook stream is out (a package's parts are read from the file itself), the stream
// once its records are in the model.
std::unique_ptr<model::Workbook> ReadModel(std::vector<std::uint8_t>* file, const void* data, std::size_t size,
                                           bool namesOnly) {
  if (IsZipFile(data, size)) {
    auto book = ReadPackageWorkbook(data, size, namesOnly);
    if (file != nullptr) std::vector<std::uint8_t>().swap(*file);
    model::FinalizeWorkbook(*book);
    return book;
  }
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
