#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Ran {
  int exitCode;
  std::string err;
};

// Runs the program with the arguments (already quoted for the shell), standard error captured.
Ran RunCli(const std::string& arguments) {
  const std::string command = std::string(GRIDWRIGHT_CLI) + " " + arguments + " 2>&1 >/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string err;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) err.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

const std::string kBook = std::string(GRIDWRIGHT_FIXTURES_DIR) + "/xls/form_borders.xls";

// An empty file name is a mistake (an unset variable), never the default place; a --sheet
// with a broken escape is refused before the workbook is read.
TEST(Arguments, EmptyFileNamesAndBrokenEscapesAreUsageErrors) {
  for (const char* option : {"-o ''", "--dxf ''", "--svg ''", "--png ''", "--settings ''", "--sheet ''"}) {
    SCOPED_TRACE(option);
    const Ran ran = RunCli("convert " + kBook + " " + option);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.err.find("空の名前は指定できません"), std::string::npos) << ran.err;
  }
  const Ran sheet = RunCli("convert " + kBook + " --sheet 'a\\q' -o /dev/null");
  EXPECT_EQ(sheet.exitCode, 2);
  const Ran dump = RunCli("dump " + kBook + " 'a\\u12'");
  EXPECT_EQ(dump.exitCode, 2);
  EXPECT_EQ(RunCli("dump " + kBook + " 'no\\u000Asuch'").exitCode, 4) << "a valid escape names a sheet, here none";
}

}  // namespace
