// The workbook stream of an .xls file into the workbook model: every BIFF version from
// Excel 2.x (a single worksheet) to Excel 97-2003, encrypted or not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/model/workbook_model.h"
#include "host/password.h"

namespace gridwright::host {

struct BiffReadOptions {
  bool namesOnly = false;             // the sheets' cells are passed over
  std::u16string singleSheetName;     // the name of an Excel 2.x-4.0 file's one worksheet
  const PasswordSource* passwords = nullptr;  // asked when the default password does not open it
};

// Reads the workbook globals and every worksheet substream. An encrypted stream is decrypted
// in place. The model is returned unfinalized. Throws WorkbookReadError (Encrypted,
// PasswordRequired, WrongPassword, Corrupt).
std::unique_ptr<model::Workbook> ReadBiffWorkbook(std::vector<std::uint8_t>& stream, const BiffReadOptions& options);

}  // namespace gridwright::host
