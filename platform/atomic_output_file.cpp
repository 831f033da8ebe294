#include "platform/atomic_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

namespace gridwright::platform {
namespace {

// The process's file-creation mask, read without changing it (umask() can only be read by
// setting it, which would race with other threads creating files).
mode_t CreationMask() {
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return static_cast<mode_t>(022);
  }();
  return mask;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutputFileError::OutputFileError(std::filesystem::path target, int error, std::string reason)
    : std::runtime_error(target.string() + ": " + reason), target_(std::move(target)), error_(error), reason_(std::move(reason)) {}

AtomicOutputFile::AtomicOutputFile(std::filesystem::path target, const OutputFileOptions& options)
    : requested_(std::move(target)), target_(requested_) {
  if (requested_.empty()) throw OutputFileError(requested_, ENOENT, std::strerror(ENOENT));
  struct stat link {};
  const bool isLink = ::lstat(requested_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if (isLink && options.followSymlink) {
    // The new file replaces the one the link names, in that file's folder, and the link stays.
    std::error_code ignored;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(requested_, ignored);
    if (!resolved.empty()) target_ = std::move(resolved);
  }

  // A link that is not followed is replaced, so only a file at the target itself can be an input.
  struct stat existing {};
  const bool exists = (!isLink || options.followSymlink) && ::stat(target_.c_str(), &existing) == 0;
  if (exists) {
    for (const std::filesystem::path& input : options.inputs) {
      struct stat inputInfo {};
      if (::stat(input.c_str(), &inputInfo) == 0 && SameFile(existing, inputInfo)) {
        throw OutputFileError(requested_, 0, std::string(kOutputIsInputReason));
      }
    }
  }

  int fd = -1;
  if (exists && (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode))) {
    // A terminal, /dev/null, a pipe: there is nothing to replace, the bytes go straight to it
    // (renaming a file over a device would destroy the device node).
    fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw OutputFileError(requested_, errno, std::strerror(errno));
  } else {
    if (exists && !S_ISREG(existing.st_mode)) {
      const int error = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
      throw OutputFileError(requested_, error, S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    const std::filesystem::path folder = target_.parent_path();
    std::string temporary = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throw OutputFileError(requested_, errno, std::strerror(errno));
    temporary_ = temporary;
    // mkstemp makes the file private; the output gets the permissions of the file it replaces,
    // or those a newly created file would get.
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~CreationMask());
    ::fchmod(fd, mode);
  }
  stream_ = ::fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int error = errno;
    ::close(fd);
    Fail(error);
  }
  std::setvbuf(stream_, nullptr, _IOFBF, 1 << 16);
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void AtomicOutputFile::Discard() noexcept {
  if (stream_ != nullptr) std::fclose(std::exchange(stream_, nullptr));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicOutputFile::Fail(int error) {
  Discard();
  if (error == 0) error = EIO;
  throw OutputFileError(requested_, error, std::strerror(error));
}

void AtomicOutputFile::Write(std::string_view bytes) {
  if (stream_ == nullptr) Fail(EBADF);
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) Fail(errno);
}

void AtomicOutputFile::Commit() {
  if (stream_ == nullptr) Fail(EBADF);
  // A write a library made through stream() may have failed unseen: its error flag tells.
  errno = 0;
  if (std::ferror(stream_) != 0) Fail(errno != 0 ? errno : EIO);
  if (std::fflush(stream_) != 0) Fail(errno);
  if (::fsync(::fileno(stream_)) != 0 && errno != EINVAL) Fail(errno);
  const int closed = std::fclose(std::exchange(stream_, nullptr));
  if (closed != 0) Fail(errno);
  if (temporary_.empty()) return;  // written straight to a device or pipe
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  // The folder is not synced: until it is, a crash leaves the previous file, which is complete too.
  temporary_.clear();
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && SameFile(first, second);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, const OutputFileOptions& options) {
  AtomicOutputFile file(target, options);
  file.Write(bytes);
  file.Commit();
}

}  // namespace gridwright::platform
