// Which AutoCAD `convert --launch` starts when --autocad is not given: the one the window's
// start-up would find with the same settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "settings/settings_file.h"
#include "test_files.h"

namespace gridwright::cli {
namespace {

using engine::testing_files::ScopedEnv;
using engine::testing_files::TempDir;
using engine::testing_files::WaitForRecord;
using engine::testing_files::WriteBytes;
using engine::testing_files::WriteRecorder;

const std::string kWorkbook = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/form_borders.xls";
const std::string k2006 = "C:\\Program Files\\AutoCAD 2006\\acad.exe";
const std::string kLt2006 = "C:\\Program Files\\AutoCAD LT 2006\\aclt.exe";
const std::string kLt2004 = "C:\\Program Files\\AutoCAD LT 2004\\aclt.exe";
const std::string kLt2002 = "C:\\Program Files\\AutoCAD LT 2002\\aclt.exe";
// Stands for a path typed in the settings or given with --autocad: a native recording program.
const std::string kNative = "<native>";

struct LaunchCase {
  const char* name;
  std::optional<settings::SettingsRecord> record;  // nothing: no --settings
  std::vector<std::string> installed;              // standard paths present under the Wine prefix
  bool autocadOption;                              // --autocad names the native program
  int exitCode;
  std::string started;  // the executable started (kNative), or, when none is, a part of the error
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

settings::SettingsRecord Stored(double version, std::uint8_t customPath = 0) {
  settings::SettingsRecord record;
  record.autocadVersion = version;
  record.customPath = customPath;
  record.autocadPath = kNative;  // replaced by the native program's path
  return record;
}

class ConvertLaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(ConvertLaunchTest, StartsTheAutocadTheWindowWould) {
  const LaunchCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir / "bin");
  const auto record = dir / "argv.txt";
  WriteRecorder(dir / "bin/wine", record);
  const std::string native = (dir / "acad").string();
  WriteRecorder(native, record);
  ScopedEnv path("PATH", (dir / "bin").string() + ":" + std::getenv("PATH"));
  ScopedEnv prefix("WINEPREFIX", (dir / "prefix").string());
  for (const std::string& installed : c.installed) {
    std::string relative = installed.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::filesystem::create_directories((dir / "prefix/drive_c" / relative).parent_path());
    WriteBytes(dir / "prefix/drive_c" / relative, "MZ");
  }

  ConvertOptions options;
  options.workbook = kWorkbook;
  options.output = (dir / "out.scr").string();
  options.launch = true;
  if (c.autocadOption) options.autocad = native;
  if (c.record) {
    settings::SettingsRecord stored = *c.record;
    if (stored.autocadPath == kNative) stored.autocadPath = native;
    options.settingsFile = (dir / "settings.dat").string();
    ASSERT_TRUE(settings::WriteSettingsFile(options.settingsFile, stored));
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunConvert(options, out, err), c.exitCode) << err.str();
  if (c.exitCode == kExitDone) {
    const std::vector<std::string> argv = WaitForRecord(record);
    ASSERT_FALSE(argv.empty());
    if (c.started == kNative) {
      EXPECT_EQ(argv.front(), "/b");  // started directly, not through wine
    } else {
      EXPECT_EQ(argv.front(), c.started);  // wine's first argument
    }
  } else {
    EXPECT_NE(err.str().find(c.started), std::string::npos) << err.str();
    // The command line has no dialog to point to: the window's detection message stays out.
    EXPECT_EQ(err.str().find("特定できません"), std::string::npos) << err.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertLaunchTest,
    testing::Values(
        LaunchCase{"no settings probes in the window's order", std::nullopt, {kLt2006, k2006}, false, kExitDone, k2006},
        LaunchCase{"stored 0 probes", Stored(0), {kLt2002}, false, kExitDone, kLt2002},
        LaunchCase{"nothing stored or installed", std::nullopt, {}, false, kExitLaunchFailed, "設定されていません"},
        LaunchCase{"stored code", Stored(4), {kLt2002, k2006}, false, kExitDone, kLt2002},
        // A stored version is not probed again, even when its executable has gone.
        LaunchCase{"stored code no longer installed", Stored(5), {k2006}, false, kExitLaunchFailed, kLt2004},
        LaunchCase{"typed path", Stored(17, 1), {k2006}, false, kExitDone, kNative},
        LaunchCase{"--autocad overrides the settings", Stored(17), {k2006}, true, kExitDone, kNative}));

}  // namespace
}  // namespace gridwright::cli
