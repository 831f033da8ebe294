// The OLE2 compound-file container of an .xls file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gridwright::host {

// The two streams of an encrypted Office Open XML workbook.
struct EncryptedPackageStreams {
  std::vector<std::uint8_t> encryptionInfo;
  std::vector<std::uint8_t> encryptedPackage;
};

// The bytes of the workbook stream: the compound file's "Workbook" stream (or "Book", of Excel
// 5/95), or the whole file for one of Excel 2.x to 4.0, which has no container. A compound
// file that holds an encrypted package instead fills `encrypted` and gives nothing. Throws
// WorkbookReadError: NotCompoundFile, NoWorkbookStream or Corrupt (a damaged container).
std::vector<std::uint8_t> ReadWorkbookStream(const void* data, std::size_t size, EncryptedPackageStreams& encrypted);

}  // namespace gridwright::host
