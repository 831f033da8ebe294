#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace gridwright::platform {

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) return;
  const std::filesystem::path lockPath = programDirectory / "gridwright.lock";
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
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
  ::close(fd_);
  fd_ = -1;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gridwright::platform
