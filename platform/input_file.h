// Reading an input file whole, safely: a device, a FIFO or a socket named as a workbook or a
// settings file is refused at once instead of blocking or feeding the program without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridwright::platform {

class InputFileError : public std::runtime_error {
 public:
  enum class Kind {
    NotFound,    // nothing at the path
    NotRegular,  // a folder, a device, a FIFO, a socket
    Unreadable,  // no permission, an I/O error
  };
  InputFileError(Kind kind, int error, const std::string& reason) : std::runtime_error(reason), kind_(kind), error_(error) {}
  Kind kind() const { return kind_; }
  int error() const { return error_; }  // errno, 0 for NotRegular

 private:
  Kind kind_;
  int error_;
};

// The file's bytes, read-only. The file is opened without blocking and must be a regular file
// (a link to one is followed); what is read stops at the size the file had when it was opened
// and at maxBytes, so a file that grows meanwhile cannot make the read go on. Throws
// InputFileError.
std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path,
                                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace gridwright::platform
