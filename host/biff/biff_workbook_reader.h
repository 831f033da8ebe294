// The BIFF8 workbook stream of an .xls file into the workbook model.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/model/workbook_model.h"

namespace gridwright::host {

// Reads the workbook globals and every worksheet substream; with `namesOnly` the sheets'
// cells are passed over. The model is returned unfinalized. Throws WorkbookReadError
// (OldFormat, Encrypted, Corrupt).
std::unique_ptr<model::Workbook> ReadBiffWorkbook(const std::vector<std::uint8_t>& stream, bool namesOnly);

}  // namespace gridwright::host
