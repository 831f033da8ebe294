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
// the relationships, the workbook, theme, styles and shared strings, then every worksheet;
// with `namesOnly` only the workbook's sheet list. The model is returned unfinalized.
// Throws WorkbookReadError: NoWorkbookStream (a package that holds no workbook),
// BinaryWorkbook (.xlsb), Corrupt (naming the damaged part).
std::unique_ptr<model::Workbook> ReadPackageWorkbook(const void* data, std::size_t size, bool namesOnly);

}  // namespace gridwright::host
