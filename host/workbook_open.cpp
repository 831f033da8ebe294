// Placeholder until the file reader lands: every open reports the file as unreadable.
#include "host/workbook.h"

namespace gridwright::host {

std::unique_ptr<Workbook> OpenWorkbookFromMemory(const void*, std::size_t) {
  throw WorkbookReadError(ReadErrorKind::Corrupt, "the .xls reader is not available yet");
}

std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path&) {
  throw WorkbookReadError(ReadErrorKind::Corrupt, "the .xls reader is not available yet");
}

std::vector<std::string> ListSheets(const std::filesystem::path&) {
  throw WorkbookReadError(ReadErrorKind::Corrupt, "the .xls reader is not available yet");
}

}  // namespace gridwright::host
