// The command line's reason for an unreadable workbook: the Japanese text the window shows,
// then the reader's own detailed (English) message.
#pragma once

#include <string>

#include "engine/read_error_text.h"
#include "host/workbook.h"

namespace gridwright::cli {

inline std::string ReadErrorReason(const host::WorkbookReadError& error) {
  return engine::ReadErrorText(error.kind()) + " [" + error.what() + "]";
}

}  // namespace gridwright::cli
