#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace gridwright::platform {

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) {
    reason_ = "no program folder (no home folder)";
    return;
  }
  std::error_code folderError;
  if (!std::filesystem::is_directory(programDirectory, folderError)) {
    reason_ = programDirectory.string() + ": " + (folderError ? folderError.message() : "not a folder");
    return;
  }
  const std::filesystem::path lockPath = programDirectory / "gridwright.lock";
  // O_NOFOLLOW: a link planted at the lock's name must not make the program create or lock
  // another file.
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    reason_ = lockPath.string() + ": " + std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason_ = lockPath.string() + ": not a regular file";
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // flock belongs to the open file, so the lock goes with the process however it ends: a crashed
  // instance never blocks the next start.
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    status_ = Status::Acquired;
    return;
  }
  status_ = errno == EWOULDBLOCK ? Status::HeldElsewhere : Status::Unavailable;
  if (status_ == Status::Unavailable) reason_ = lockPath.string() + ": " + std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gridwright::platform
