// A workbook opened by the in-process reader: the host's Workbooks.Open and Worksheets(name).
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/password.h"
#include "host/worksheet.h"

namespace gridwright::host {

// Why a workbook could not be read. Each kind has its own message.
enum class ReadErrorKind {
  FileNotFound,      // no file at the path
  Unreadable,        // the file exists but cannot be opened or read (permissions, I/O error)
  NotCompoundFile,   // neither a compound file, a ZIP package nor an Excel 2.x-4.0 file (a text file, ...)
  NoWorkbookStream,  // a compound file without a Workbook (or Book) stream, a package without a workbook
  Encrypted,         // encrypted in a way the reader does not know
  PasswordRequired,  // encrypted with a password of its own, and none was given
  WrongPassword,     // encrypted, and the password given was not its own
  Corrupt,           // truncated or corrupt records, container or package parts
  BinaryWorkbook,    // an Excel binary workbook (.xlsb)
};

class WorkbookReadError : public std::runtime_error {
 public:
  WorkbookReadError(ReadErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ReadErrorKind kind() const { return kind_; }

 private:
  ReadErrorKind kind_;
};

// Thrown by Worksheets(name) when the workbook has no worksheet of that name.
class UnknownSheet : public std::runtime_error {
 public:
  explicit UnknownSheet(const std::string& name) : std::runtime_error("no worksheet named " + name) {}
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  // The worksheets in workbook order (chart, macro and module sheets left out), hidden ones included.
  virtual std::vector<std::string> SheetNames() const = 0;
  // Worksheets(name): exact, as stored (UTF-8). Throws UnknownSheet.
  virtual Worksheet& Worksheets(std::string_view name) = 0;
  // 1900 or 1904
  virtual int DateSystem() const = 0;
};

// Workbooks.Open of an .xls (a compound file) or an .xlsx/.xlsm (a ZIP package), told apart by
// their content, never by the name: reads the whole file into memory (the file is opened read-only and closed
// before this returns). An encrypted workbook is tried with Excel's default password first;
// when that is not it, `passwords` is asked (none: the open fails with PasswordRequired).
// A file of Excel 2.x to 4.0 holds one worksheet, named like the file without its extension.
// Throws WorkbookReadError.
std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& path, const PasswordSource& passwords = {});

// The same from bytes in memory (fuzzing, tests); `name` names the worksheet of an Excel
// 2.x-4.0 file. Throws WorkbookReadError.
std::unique_ptr<Workbook> OpenWorkbookFromMemory(const void* data, std::size_t size, std::string_view name = "Sheet1",
                                                 const PasswordSource& passwords = {});

// The sheet listing of the workbook and sheet choice. Throws WorkbookReadError.
std::vector<std::string> ListSheets(const std::filesystem::path& path, const PasswordSource& passwords = {});

}  // namespace gridwright::host
