// An Office Open XML workbook package (.xlsx, .xlsm, .xltx, .xltm) into the workbook model.
#pragma once

#include <cstddef>
#include <memory>

#include "host/model/workbook_model.h"

namespace gridwright::host {

// Whether the bytes start like a ZIP file (a local file header, or the end record of an
// empty archive).
bool IsZipFile(const void* data, std::size_t size);

// Reads the package from bytes in memory (a file, or a package an encrypted container held):
// the relationships, the workbook, theme, styles and shared strings, then every worksheet.
// The sheet listing reads it whole too, so that it refuses a damaged package as opening it
// would. The model is returned unfinalized.
// Throws WorkbookReadError: NoWorkbookStream (a package that holds no workbook),
// BinaryWorkbook (.xlsb), Corrupt (naming the damaged part).
std::unique_ptr<model::Workbook> ReadPackageWorkbook(const void* data, std::size_t size);

}  // namespace gridwright::host
