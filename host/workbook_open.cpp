#include <string>
#include <system_error>

#include "host/biff/biff_workbook_reader.h"
#include "host/model/model_workbook.h"
#include "host/biff/ole_container.h"
#include "host/xlsx/package_decryption.h"
#include "host/xlsx/package_reader.h"
#include "host/workbook.h"
#include "platform/cp932.h"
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

// The worksheet of an Excel 2.x-4.0 file is named as Excel names it: after the file.
std::u16string SingleSheetName(const std::filesystem::path& path) {
  const std::u8string stem = path.stem().u8string();
  if (stem.empty()) return u"Sheet1";
  return platform::ToUtf16(std::string_view(reinterpret_cast<const char*>(stem.data()), stem.size()));
}

// The format is told by the content, never by the file's name: a ZIP package is an .xlsx (or
// .xlsm, .xltx, .xltm), anything else goes to the BIFF reader, which tells what it is not.
// Each buffer is let go as soon as the next step holds what it needs: the file once its
// workbook stream is out (a package's parts are read from the file itself), the stream once
// its records are in the model.
std::unique_ptr<model::Workbook> ReadModel(std::vector<std::uint8_t>* file, const void* data, std::size_t size,
                                           BiffReadOptions options, const PasswordSource& passwords) {
  if (IsZipFile(data, size)) {
    auto book = ReadPackageWorkbook(data, size, options.namesOnly);
    if (file != nullptr) std::vector<std::uint8_t>().swap(*file);
    model::FinalizeWorkbook(*book);
    return book;
  }
  EncryptedPackageStreams encrypted;
  std::vector<std::uint8_t> stream = ReadWorkbookStream(data, size, encrypted);
  if (file != nullptr) std::vector<std::uint8_t>().swap(*file);
  if (!encrypted.encryptedPackage.empty()) {
    // A password-protected .xlsx: the package, once decrypted, is read as any other.
    std::vector<std::uint8_t> package = DecryptPackage(encrypted.encryptionInfo, encrypted.encryptedPackage, passwords);
    encrypted = {};
    auto book = ReadPackageWorkbook(package.data(), package.size(), options.namesOnly);
    model::FinalizeWorkbook(*book);
    return book;
  }
  options.passwords = &passwords;
  auto book = ReadBiffWorkbook(stream, options);
  std::vector<std::uint8_t>().swap(stream);
  model::FinalizeWorkbook(*book);
  return book;
}

BiffReadOptions Options(bool namesOnly, std::u16string name) {
  BiffReadOptions options;
  options.namesOnly = namesOnly;
  options.singleSheetName = std::move(name);
  return options;
}

}  // namespace

std::unique_ptr<Workbook> OpenWorkbookFromMemory(const void* data, std::size_t size, std::string_view name,
                                                 const PasswordSource& passwords) {
  return std::make_unique<ModelWorkbook>(
      ReadModel(nullptr, data, size, Options(false, platform::ToUtf16(name)), passwords));
}

std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& path, const PasswordSource& passwords) {
  std::vector<std::uint8_t> bytes = ReadFile(path);
  return std::make_unique<ModelWorkbook>(
      ReadModel(&bytes, bytes.data(), bytes.size(), Options(false, SingleSheetName(path)), passwords));
}

std::vector<std::string> ListSheets(const std::filesystem::path& path, const PasswordSource& passwords) {
  std::vector<std::uint8_t> bytes = ReadFile(path);
  const auto book = ReadModel(&bytes, bytes.data(), bytes.size(), Options(true, SingleSheetName(path)), passwords);
  std::vector<std::string> names;
  for (const model::Sheet& sheet : book->sheets) names.push_back(sheet.nameUtf8);
  return names;
}

}  // namespace gridwright::host
