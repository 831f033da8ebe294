/*
 * Checks on a real file system that an output file appears at its target complete or not at all:
 * until the commit the data is kept in a temporary file, which then takes the target's place,
 * while a device is written directly. Each test has a folder of its own, and listing it shows
 * whether a temporary file stayed behind. Write errors are real ones from the system, provoked by
 * a file-size limit or a full device.
 */
#include "platform/atomic_output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace gridwright::platform {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class AtomicOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep simultaneous runs apart; a folder left by an earlier
    // process with the same id is removed first.
    folder = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Only the named files are in the folder: no temporary file was left behind.
  void ExpectOnly(std::initializer_list<std::string> names) {
    // The directory listing comes in no fixed order, so both lists are sorted; folders count as
    // entries too.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected(names);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }

  fs::path folder;
};

// A real write failure: the file-size limit makes write() fail with EFBIG past a few bytes,
// the way a full disk makes it fail with ENOSPC.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; only when it is ignored does write() return EFBIG. It
    // must therefore be ignored before the limit is lowered, and the destructor goes the other way
    // round, lifting the limit first.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(AtomicOutputFileTest, CommitReplacesTheTargetAndLeavesNothingElse) {
  const fs::path target = folder / "scriptC.scr";
  Put(target, "old");
  ::chmod(target.c_str(), 0640);
  {
    AtomicOutputFile out(target);
    out.Write("new ");
    // Write and the raw stream feed the same output, so the two pieces follow each other.
    std::fputs("content", out.stream());
    EXPECT_EQ(Contents(target), "old") << "the target changes only at the commit";
    out.Commit();
  }
  EXPECT_EQ(Contents(target), "new content");
  struct stat info {};
  ::stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
  ExpectOnly({"scriptC.scr"});

  const fs::path fresh = folder / "fresh.svg";
  WriteFileAtomically(fresh, "x");
  ::stat(fresh.c_str(), &info);
  // The mask can be read only by setting it, so it is set to 0 and put back at once; a mask of 022
  // would make the expected mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask) << "a new file gets the permissions of any new file, not 0600";
}

TEST_F(AtomicOutputFileTest, AnyFailureKeepsThePreviousFileAndRemovesTheTemporaryOne) {
  const fs::path target = folder / "out.dxf";
  const std::string big(1 << 20, 'x');
  struct Case {
    const char* what;
    std::function<void(AtomicOutputFile&)> act;
    int error;  // 0: the stream's error flag tells only that a write failed
  };
  const Case cases[] = {
      {"a write that fails", [&](AtomicOutputFile& out) { out.Write(big); }, EFBIG},
      {"a library's failed writes, found at the commit",
       [&](AtomicOutputFile& out) {
         // The short count is ignored here; the commit has to notice the failure itself from the
         // stream.
         std::fwrite(big.data(), 1, big.size(), out.stream());
         out.Commit();
       },
       0},
      {"a failed flush at the commit",
       [&](AtomicOutputFile& out) {
         out.Write(big.substr(0, 40000));  // stays in the buffer
         out.Commit();
       },
       EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(target, "previous");
    {
      AtomicOutputFile out(target);
      // Declared after the output file, the limit is lifted before that file's destructor runs.
      FileSizeLimit limit(1000);
      try {
        c.act(out);
        ADD_FAILURE() << "no error";
      } catch (const OutputFileError& error) {
        // For a case with error 0 this compares the number with itself; the next line then only
        // asks that it is not zero.
        EXPECT_EQ(error.error(), c.error != 0 ? c.error : error.error());
        EXPECT_NE(error.error(), 0);
        EXPECT_EQ(error.target(), target);
        EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos);
      }
    }
    EXPECT_EQ(Contents(target), "previous");
    ExpectOnly({"out.dxf"});
  }

  // Abandoned without a commit (an error elsewhere in the run).
  { AtomicOutputFile out(target); out.Write("half"); }
  EXPECT_EQ(Contents(target), "previous");
  ExpectOnly({"out.dxf"});

  // A target that is a folder: the rename fails.
  fs::create_directory(folder / "dir");
  EXPECT_THROW(WriteFileAtomically(folder / "dir", "x"), OutputFileError);
  ExpectOnly({"out.dxf", "dir"});

  // A folder that does not exist.
  try {
    WriteFileAtomically(folder / "missing" / "a.scr", "x");
    ADD_FAILURE() << "no error";
  } catch (const OutputFileError& error) {
    EXPECT_EQ(error.error(), ENOENT);
  }
}

TEST_F(AtomicOutputFileTest, RefusesTheInputByAnyName) {
  const fs::path book = folder / "book.xls";
  Put(book, "workbook");
  fs::create_symlink(book, folder / "link.scr");
  fs::create_hard_link(book, folder / "hard.scr");
  // A hard link has no path to follow back to the workbook, so the refusal must rest on which file
  // it is, not on its name. It comes from the constructor, before anything is written.
  const OutputFileOptions options{.inputs = {book}};
  for (const char* name : {"book.xls", "link.scr", "hard.scr"}) {
    SCOPED_TRACE(name);
    try {
      AtomicOutputFile out(folder / name, options);
      ADD_FAILURE() << "not refused";
    } catch (const OutputFileError& error) {
      EXPECT_EQ(error.reason(), kOutputIsInputReason);
    }
  }
  // The same input reached through another folder's name.
  EXPECT_THROW(AtomicOutputFile(folder / "." / "book.xls", options), OutputFileError);
  EXPECT_EQ(Contents(book), "workbook");
  ExpectOnly({"book.xls", "link.scr", "hard.scr"});
}

TEST_F(AtomicOutputFileTest, FollowsALinkTheUserNamedButReplacesALinkAtAFixedName) {
  fs::create_directory(folder / "elsewhere");
  const fs::path pointed = folder / "elsewhere" / "real.scr";
  Put(pointed, "old");
  fs::create_symlink(pointed, folder / "user.scr");
  WriteFileAtomically(folder / "user.scr", "new");
  EXPECT_TRUE(fs::is_symlink(folder / "user.scr"));
  EXPECT_EQ(Contents(pointed), "new");

  // A planted link at a fixed name must not redirect the write, not even onto the input.
  const fs::path book = folder / "book.xls";
  Put(book, "workbook");
  fs::create_symlink(pointed, folder / "scriptC.scr");
  fs::create_symlink(book, folder / "settings.dat");
  WriteFileAtomically(folder / "scriptC.scr", "script", {.inputs = {}, .followSymlink = false});
  // The input is listed and the link points at it, yet this is allowed: without following, the
  // link itself is replaced and the workbook stays untouched.
  WriteFileAtomically(folder / "settings.dat", "settings", {.inputs = {book}, .followSymlink = false});
  EXPECT_FALSE(fs::is_symlink(folder / "scriptC.scr"));
  EXPECT_EQ(Contents(folder / "scriptC.scr"), "script");
  EXPECT_EQ(Contents(folder / "settings.dat"), "settings");
  EXPECT_EQ(Contents(pointed), "new");
  EXPECT_EQ(Contents(book), "workbook");
}

TEST_F(AtomicOutputFileTest, WritesStraightToADeviceAndJudgesIt) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WriteFileAtomically("/dev/null", "discarded");
  try {
    // A single byte can wait in the stream's buffer, so the error may show only when it is
    // flushed; success must not be reported before that.
    WriteFileAtomically("/dev/full", "x");
    ADD_FAILURE() << "a full device passed for success";
  } catch (const OutputFileError& error) {
    EXPECT_EQ(error.error(), ENOSPC);
  }
  // The device nodes are still devices: nothing was renamed over them.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace gridwright::platform
