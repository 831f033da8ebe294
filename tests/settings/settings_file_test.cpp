/*
 * Runs the settings file's write and read against a real folder on disk. The fixture makes a fresh
 * folder before a test and removes it afterwards, and its raw helpers place or fetch bytes without
 * the functions under test. Several tests count the folder's entries after a write, which shows
 * whether a temporary file was left beside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.h"

namespace gridwright::settings {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() / ("gridwright-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Removing the contents needs write permission on the folder, which one test takes away.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteRaw(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes can be read back on
    // the next line.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path folder_;
};

TEST_F(SettingsFileTest, WrittenFileIsOneRecordAndReadsBack) {
  const fs::path path = folder_ / "settings.dat";
  SettingsRecord record;
  record.textLayerName = "文字";
  record.autocadVersion = 17;
  ASSERT_TRUE(WriteSettingsFile(path, record));
  EXPECT_EQ(fs::file_size(path), kSettingsRecordSize);
  const auto back = ReadSettingsFile(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->textLayerName, "文字");
  EXPECT_EQ(back->autocadVersion, 17.0);
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, ReplacesALongerFileByExactlyOneRecord) {
  const fs::path path = folder_ / "settings.dat";
  // 600 bytes are more than a record, so a write that overwrote in place without truncating would
  // leave a tail of "z".
  WriteRaw(path, std::string(600, 'z'));
  ASSERT_TRUE(WriteSettingsFile(path, SettingsRecord{}));
  EXPECT_EQ(fs::file_size(path), kSettingsRecordSize);
}

TEST_F(SettingsFileTest, BytesAfterTheRecordAreIgnored) {
  const fs::path path = folder_ / "settings.dat";
  SettingsRecord record;
  record.lineLayerName = "LINES";
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  WriteRaw(path, std::string(bytes.begin(), bytes.end()) + "trailing");
  const auto back = ReadSettingsFile(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->lineLayerName, "LINES");
}

TEST_F(SettingsFileTest, MissingShortOrUnreadableFilesGiveNothing) {
  EXPECT_FALSE(ReadSettingsFile(folder_ / "missing.dat"));
  // One byte short of a record is the closest length that must still be refused.
  WriteRaw(folder_ / "short.dat", std::string(kSettingsRecordSize - 1, ' '));
  EXPECT_FALSE(ReadSettingsFile(folder_ / "short.dat"));
  WriteRaw(folder_ / "empty.dat", "");
  EXPECT_FALSE(ReadSettingsFile(folder_ / "empty.dat"));
  fs::create_directory(folder_ / "folder.dat");
  EXPECT_FALSE(ReadSettingsFile(folder_ / "folder.dat"));
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileAsItWas) {
  const fs::path path = folder_ / "settings.dat";
  SettingsRecord old;
  old.textLayerName = "OLD";
  ASSERT_TRUE(WriteSettingsFile(path, old));
  const std::string before = Contents(path);

  // Root could still create files in the folder and the write would succeed. The skip returns from
  // the test, so it has to come before the permissions change.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  // The folder can still be listed and entered, but no entry can be created, renamed or removed in
  // it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  SettingsRecord changed;
  changed.textLayerName = "NEW";
  EXPECT_FALSE(WriteSettingsFile(path, changed));
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(Contents(path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, FailedReplaceLeavesNoTemporaryFileBehind) {
  const fs::path path = folder_ / "settings.dat";
  fs::create_directories(path / "occupied");  // a folder in the file's place cannot be replaced
  EXPECT_FALSE(WriteSettingsFile(path, SettingsRecord{}));
  EXPECT_TRUE(fs::is_directory(path / "occupied"));
  // The one entry is settings.dat itself, here a folder; a leftover temporary file would make it
  // two.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A link planted at settings.dat's name is replaced, never written through; a FIFO there is
// refused at once instead of blocking the start.
TEST_F(SettingsFileTest, ALinkAtTheNameIsReplacedAndAFifoIsNotWaitedFor) {
  const fs::path path = folder_ / "settings.dat";
  WriteRaw(folder_ / "victim", "victim");
  fs::create_symlink(folder_ / "victim", path);
  ASSERT_TRUE(WriteSettingsFile(path, SettingsRecord{}));
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(Contents(folder_ / "victim"), "victim");

  // Opening a FIFO for reading normally waits for a writer. None exists here, so a blocking open
  // would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder_ / "fifo.dat").c_str(), 0600), 0);
  EXPECT_FALSE(ReadSettingsFile(folder_ / "fifo.dat"));
}

TEST_F(SettingsFileTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(WriteSettingsFile(folder_ / "no-such-folder" / "settings.dat", SettingsRecord{}));
}

}  // namespace
}  // namespace gridwright::settings
