/*
 * Maps each kind of read failure to a fixed text through one switch.
 */
#include "engine/read_error_text.h"

namespace gridwright::engine {

std::string ReadErrorText(host::ReadErrorKind kind) {
  // No default: a new kind must be given its own text here.
  switch (kind) {
    case host::ReadErrorKind::FileNotFound: return "ファイルがありません。";
    case host::ReadErrorKind::Unreadable: return "ファイルを読めません。";
    case host::ReadErrorKind::NotCompoundFile: return "Excel ブック（.xlsx、.xlsm、.xls）ではありません。";
    case host::ReadErrorKind::NoWorkbookStream: return "ブックのデータがありません。";
    case host::ReadErrorKind::Encrypted: return "このブックの暗号化の方式には対応していません。";
    case host::ReadErrorKind::PasswordRequired: return "パスワードで保護されています。パスワードを入力しないと開けません。";
    case host::ReadErrorKind::WrongPassword: return "パスワードが違います。";
    case host::ReadErrorKind::Corrupt: return "ファイルが壊れています。";
    case host::ReadErrorKind::BinaryWorkbook:
      return "Excel バイナリ ブック（.xlsb）は読めません。Excel ブック（.xlsx）として保存し直してください。";
  }
  // Reached only by a value outside the listed kinds, which gets the same text as Unreadable, so
  // that the function returns a text in every case.
  return "ファイルを読めません。";
}

}  // namespace gridwright::engine
