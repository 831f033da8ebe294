// Why a workbook could not be read, in the words the window and the command line show.
#pragma once

#include <string>

#include "host/workbook.h"

namespace gridwright::engine {

// A short Japanese sentence (or two) for the kind; the reader's own message is English and
// detailed, for logs and the command line.
std::string ReadErrorText(host::ReadErrorKind kind);

}  // namespace gridwright::engine
