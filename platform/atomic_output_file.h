// An output file that appears complete or not at all.
//
// The bytes go to a new temporary file in the target's folder (created exclusively, never
// through a link); Commit flushes it, makes it durable and renames it over the target in one
// step. Until then, and whenever anything fails, the target keeps what it held and the
// temporary file is removed: a full disk, a killed run or two runs writing the same target
// never leave a partial or mixed file.
//
//   platform::AtomicOutputFile out(path, {.inputs = {workbookPath}});
//   out.Write(bytes);              // or hand out.stream() to a library that writes a FILE*
//   out.Commit();                  // the target now holds the new file
//
// A target that is a character device or a FIFO (/dev/stdout, a pipe) cannot be replaced: the
// bytes go straight to it, every write and the close judged. Every failure throws
// OutputFileError, which names the target and the reason.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gridwright::platform {

class OutputFileError : public std::runtime_error {
 public:
  // error: the errno value, or 0 when the reason is not a system error (an output that is
  // the input).
  OutputFileError(std::filesystem::path target, int error, std::string reason);
  const std::filesystem::path& target() const { return target_; }
  int error() const { return error_; }
  // The reason alone, without the path ("No space left on device").
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path target_;
  int error_;
  std::string reason_;
};

// The reason given when the target is one of the inputs.
inline constexpr std::string_view kOutputIsInputReason = "the output is the input file";

struct OutputFileOptions {
  // Files the run reads (the workbook): a target that is one of them, by its own name, a link
  // or another hard link (same device and inode), is refused before anything is written.
  std::vector<std::filesystem::path> inputs;
  // A symbolic link at the target: followed (the file it points to is replaced, the link stays)
  // when true, as for an output the user named; replaced by the new file when false, as for the
  // program folder's fixed names, where a planted link must never redirect a write.
  bool followSymlink = true;
};

class AtomicOutputFile {
 public:
  // Creates the temporary file. Throws OutputFileError when the target is an input, or the
  // folder cannot take a new file.
  explicit AtomicOutputFile(std::filesystem::path target, const OutputFileOptions& options = {});
  // Discards the file unless it was committed.
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // Appends bytes. Throws OutputFileError when they cannot all be written.
  void Write(std::string_view bytes);

  // The buffered stream of the temporary file, for writers that take a FILE*. What they fail
  // to write is found by Commit (the stream's error flag, the flush and the close are judged).
  std::FILE* stream() { return stream_; }

  // Flushes, syncs and closes the file, then renames it over the target. Throws
  // OutputFileError; the target then keeps what it held.
  void Commit();

  // Removes the temporary file; the target stays as it was. Never throws.
  void Discard() noexcept;

  // The path the file is committed to (a followed link's destination).
  const std::filesystem::path& target() const { return target_; }
  // The name of the target as given, for messages.
  const std::filesystem::path& requestedPath() const { return requested_; }

 private:
  [[noreturn]] void Fail(int error);

  std::filesystem::path requested_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* stream_ = nullptr;
};

// Whether both paths name one existing file (same device and inode, through links).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes the whole file at once through an AtomicOutputFile. Throws OutputFileError.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const OutputFileOptions& options = {});

}  // namespace gridwright::platform
