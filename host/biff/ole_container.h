// The OLE2 compound-file container of an .xls file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gridwright::host {

// The bytes of the workbook stream ("Workbook", or "Book" of older files). Throws
// WorkbookReadError: NotCompoundFile, NoWorkbookStream, EncryptedPackage (an encrypted .xlsx),
// OldFormat (a bare BIFF2-4 file)
// or Corrupt (a damaged container).
std::vector<std::uint8_t> ReadWorkbookStream(const void* data, std::size_t size, bool& isOldBookStream);

}  // namespace gridwright::host
