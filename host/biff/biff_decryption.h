// Password-to-open encryption of a workbook stream (the FILEPASS record): XOR obfuscation,
// RC4, and RC4 with the CryptoAPI key derivation.
//
// Everything after FILEPASS is encrypted record by record, except the record headers, the
// records BOF, FILEPASS, USREXCL, FILELOCK, INTERFACEHDR, RRDINFO and RRDHEAD, and the first
// four bytes (the sheet's stream position) of each BOUNDSHEET. The key stream runs on over
// what stays in the clear: a byte's key depends on its position in the stream (RC4: a new key
// for every 1,024-byte block; XOR: a 16-byte pattern).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/biff/biff_record_types.h"
#include "host/password.h"

namespace gridwright::host::biff {

// Finds the password (Excel's default one first, silently; then from `passwords`) and
// decrypts, in place, every record after the FILEPASS record at `filePassOffset`. Throws
// WorkbookReadError: PasswordRequired (no password given), WrongPassword (every password given
// was wrong), Encrypted (a method this reader does not know), Corrupt (a FILEPASS cut short).
void DecryptAfterFilePass(std::vector<std::uint8_t>& stream, std::size_t filePassOffset, BiffVersion version,
                          const PasswordSource& passwords);

}  // namespace gridwright::host::biff
