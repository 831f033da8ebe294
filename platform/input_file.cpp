/*
 * Opens a path, checks the type of what was opened, then reads its bytes in a loop. The type and
 * size are taken from the open descriptor rather than the path, so they describe the very file
 * being read even if the path is replaced meanwhile. System call failures go through Throw with
 * their errno, and Descriptor closes the file on each way out.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gridwright::platform {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Throw(InputFileError::Kind kind, int error) { throw InputFileError(kind, error, std::strerror(error)); }

}  // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) Throw(errno == ENOENT || errno == ENOTDIR ? InputFileError::Kind::NotFound : InputFileError::Kind::Unreadable, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Throw(InputFileError::Kind::Unreadable, errno);
  if (!S_ISREG(info.st_mode)) {
    throw InputFileError(InputFileError::Kind::NotRegular, 0,
                         S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file (a device, a FIFO or a socket)");
  }
  // A longer file is cut without an error: 10 bytes with maxBytes 4 gives size 4.
  const std::size_t size = std::min(static_cast<std::size_t>(info.st_size), maxBytes);
  std::vector<std::uint8_t> bytes(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw(InputFileError::Kind::Unreadable, errno);
    if (n == 0) break;  // the file shrank meanwhile
    done += static_cast<std::size_t>(n);
  }
  // Drops the zero-filled tail after an early end: 6 bytes read of 10 expected leaves 6.
  bytes.resize(done);
  return bytes;
}

}  // namespace gridwright::platform
