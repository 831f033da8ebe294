// One running program per user: a lock file in the program's directory, held while it runs.
#pragma once

#include <filesystem>
#include <string>

namespace gridwright::platform {

class SingleInstanceLock {
 public:
  enum class Status {
    Acquired,     // this is the only instance
    HeldElsewhere,  // another instance holds the lock
    Unavailable,  // the lock file could not be made or locked (no folder, read-only, not a file): reason() says why
  };

  // Tries to take the lock "gridwright.lock" in the folder, without waiting. A link at that name
  // is not followed: it makes the lock unavailable.
  explicit SingleInstanceLock(const std::filesystem::path& programDirectory);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  Status status() const { return status_; }
  // When Unavailable: the lock file or folder and what failed ("/home/u/.config/gridwright/gridwright.lock: Is a directory").
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Unavailable;
  std::string reason_;
};

}  // namespace gridwright::platform
