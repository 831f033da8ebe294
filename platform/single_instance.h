// One running program per user: a lock file in the program's directory, held while it runs.
#pragma once

#include <filesystem>

namespace gridwright::platform {

class SingleInstanceLock {
 public:
  enum class Status {
    Acquired,     // this is the only instance
    HeldElsewhere,  // another instance holds the lock
    Unavailable,  // the lock file could not be made (no folder, read-only): the program runs unguarded
  };

  // Tries to take the lock "gridwright.lock" in the folder, without waiting.
  explicit SingleInstanceLock(const std::filesystem::path& programDirectory);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  Status status() const { return status_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Unavailable;
};

}  // namespace gridwright::platform
