// A password-encrypted Office Open XML workbook: a compound file whose EncryptionInfo stream
// describes the encryption of its EncryptedPackage stream, the ZIP package itself. Both
// ECMA-376 methods: standard (AES in ECB, SHA-1 key derivation) and agile (AES in CBC per
// 4,096-byte segment, the hash its XML description names: SHA-1 to SHA-512).
#pragma once

#include <cstdint>
#include <vector>

#include "host/password.h"

namespace gridwright::host {

// The package's bytes. Tries Excel's default password first, then asks `passwords`. Throws
// WorkbookReadError: PasswordRequired, WrongPassword, Encrypted (a cipher or hash this reader
// does not know), Corrupt (a description or package cut short).
std::vector<std::uint8_t> DecryptPackage(const std::vector<std::uint8_t>& encryptionInfo,
                                         const std::vector<std::uint8_t>& encryptedPackage,
                                         const PasswordSource& passwords);

}  // namespace gridwright::host
