/*
 * Checks how a drawing program is started with a script, and how Windows paths map into a Wine
 * prefix and back. In the launch cases a recorder stands in for the program or for wine: it leaves
 * its arguments in a file, and the test waits for that file before comparing the list. PATH, HOME
 * and WINEPREFIX are set through scoped objects, so the cases do not depend on the machine's own
 * Wine folder.
 */
#include "platform/process_launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/windows_path.h"
#include "test_files.h"

namespace gridwright::platform {
namespace {

using engine::testing_files::ScopedEnv;
using engine::testing_files::TempDir;
using engine::testing_files::WaitForRecord;
using engine::testing_files::WriteBytes;
using engine::testing_files::WriteRecorder;

TEST(LaunchAutocad, PassesSlashBAndTheScriptPathAsSeparateArgumentsWithoutAShell) {
  TempDir dir;
  const auto program = dir / "acad";
  const auto record = dir / "argv.txt";
  WriteRecorder(program, record);
  // The folder name holds spaces, a command substitution, a quote and a semicolon. A shell would
  // split it or run the touch, so it must arrive as one unchanged argument.
  const auto script = dir / "my scripts $(touch pwned) ';x" / "scriptC.scr";
  LaunchAutocad(program.string(), script);
  EXPECT_EQ(WaitForRecord(record), (std::vector<std::string>{"/b", script.string(), "done"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(LaunchAutocad, StartsAWindowsExecutableThroughWineWithTheScriptOnDriveZ) {
  TempDir dir;
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "prefix/drive_c/Program Files/AutoCAD 2007");
  // The executable has to be present where drive C: maps in the prefix. Its two bytes are not run,
  // because the wine started here is the recorder.
  WriteBytes(dir / "prefix/drive_c/Program Files/AutoCAD 2007/acad.exe", "MZ");
  const auto record = dir / "argv.txt";
  WriteRecorder(dir / "bin/wine", record);
  // The recorder's folder goes in front of the old PATH, so it is found before an installed wine.
  ScopedEnv path("PATH", (dir / "bin").string() + ":" + std::getenv("PATH"));
  ScopedEnv prefix("WINEPREFIX", (dir / "prefix").string());

  const std::string exe = "C:\\Program Files\\AutoCAD 2007\\acad.exe";
  LaunchAutocad(exe, "/home/user/.config/gridwright/scriptC.scr");
  // The program keeps its Windows form, while the script's Unix path is rewritten for drive Z:
  // with backslashes.
  EXPECT_EQ(WaitForRecord(record),
            (std::vector<std::string>{exe, "/b", "Z:\\home\\user\\.config\\gridwright\\scriptC.scr", "done"}));
}

// Each failure names the executable and says in Japanese what went wrong.
TEST(LaunchAutocad, FailuresNameTheExecutable) {
  TempDir dir;
  const auto notExecutable = dir / "acad.txt";
  WriteBytes(notExecutable, "#!/bin/sh\n");
  ScopedEnv prefix("WINEPREFIX", (dir / "prefix").string());
  // For the Windows path the expected reason is the place searched inside the prefix, which tells
  // the user where the file should be.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(dir / "missing" / "acad").string(), "ファイルがありません"},
      {notExecutable.string(), "実行する権限がありません"},
      {"C:\\Program Files\\AutoCAD LT 2006\\aclt.exe", "drive_c/Program Files/AutoCAD LT 2006/aclt.exe"},
  };
  for (const auto& [exe, reason] : cases) {
    try {
      LaunchAutocad(exe, dir / "scriptC.scr");
      ADD_FAILURE() << "started " << exe;
    } catch (const LaunchError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(exe), std::string::npos) << message;
      EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
  }
  EXPECT_THROW(LaunchAutocad("", dir / "scriptC.scr"), LaunchError);
}

TEST(StartDetached, ProgramNotOnPathIsAnError) {
  // With no usable folder on PATH the lookup fails, and the caller must get that as an exception
  // even though the process would run detached.
  ScopedEnv path("PATH", "/nonexistent");
  EXPECT_THROW(StartDetached({"no-such-program-gridwright"}), LaunchError);
}

TEST(WindowsPath, MapsDrivesIntoTheWinePrefix) {
  ScopedEnv prefix("WINEPREFIX", "/opt/wine");
  EXPECT_EQ(ResolveWindowsPath("C:\\Program Files\\AutoCAD 2007\\acad.exe"),
            "/opt/wine/drive_c/Program Files/AutoCAD 2007/acad.exe");
  // A lower-case drive, forward slashes, a doubled separator and a trailing one all reduce to the
  // same plain form.
  EXPECT_EQ(ResolveWindowsPath("c:/x//y\\"), "/opt/wine/drive_c/x/y");
  // Only C: has its own drive_c folder here; D: goes through dosdevices under its lower-case
  // letter.
  EXPECT_EQ(ResolveWindowsPath("D:\\cad\\acad.exe"), "/opt/wine/dosdevices/d:/cad/acad.exe");
  EXPECT_EQ(ResolveWindowsPath("/usr/bin/acad"), "/usr/bin/acad");
  EXPECT_EQ(ResolveWindowsPath("C:"), "C:");  // a drive alone is not a path
  EXPECT_EQ(ToWineDrivePath("/home/u/a b/scriptC.scr"), "Z:\\home\\u\\a b\\scriptC.scr");
}

TEST(WindowsPath, PrefixDefaultsToDotWineInTheHomeFolder) {
  ScopedEnv home("HOME", "/home/someone");
  ScopedEnv prefix("WINEPREFIX", "");
  EXPECT_EQ(WinePrefix(), "/home/someone/.wine");
}

TEST(WindowsPath, ExistenceLooksUnderThePrefix) {
  TempDir dir;
  std::filesystem::create_directories(dir / "drive_c/Program Files");
  ScopedEnv prefix("WINEPREFIX", dir.path().string());
  EXPECT_TRUE(PathExists("C:\\Program Files"));
  EXPECT_FALSE(PathExists("C:\\Program Files\\AutoCAD 2007\\acad.exe"));
  EXPECT_TRUE(PathExists(dir.path().string()));
  EXPECT_FALSE(PathExists(""));
}

}  // namespace
}  // namespace gridwright::platform
