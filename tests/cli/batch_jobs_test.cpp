// A batch converted side by side writes what it writes one workbook after the other: the same
// files, the same summary lines and messages in input order, the same exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cli/convert_batch.h"
#include "cli/exit_codes.h"

namespace gridwright::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(GRIDWRIGHT_FIXTURES_DIR) / "xls";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every file under `folder` by its name there, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  return files;
}

TEST(BatchJobs, SideBySideWritesWhatOneAfterTheOtherWrites) {
  const fs::path dir = fs::temp_directory_path() / ("gridwright-batch-jobs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path books = dir / "books";
  fs::create_directories(books);
  fs::create_directories(dir / "other");
  // The slowest first, so that later ones end before it; a protected sheet, an unreadable
  // workbook, an error value, and a second workbook of the first one's name.
  fs::copy_file(kFixtures / "long_strings.xls", books / "a.xls");
  fs::copy_file(kFixtures / "protected.xls", books / "b.xls");
  fs::copy_file(kFixtures / "bad" / "text.xls", books / "c.xls");
  fs::copy_file(kFixtures / "values.xls", books / "d.xls");
  fs::copy_file(kFixtures / "sheets.xls", books / "e.xls");
  fs::copy_file(kFixtures / "form_borders.xls", books / "f.xls");
  fs::copy_file(kFixtures / "long_strings.xls", dir / "other" / "a.xls");

  struct Run {
    int code;
    std::string out, err;
  };
  const auto convert = [&](int jobs) {
    const fs::path outputs = dir / ("jobs" + std::to_string(jobs));
    ConvertOptions options;
    options.output = (outputs / "scripts").string();
    options.dxf = (outputs / "dxf").string();
    std::ostringstream out, err;
    const int code = RunConvertBatch({books.string(), (dir / "other" / "a.xls").string()}, true, options, out, err,
                                     BatchRun{jobs, false});
    return Run{code, Replaced(out.str(), outputs.string(), "OUT"), err.str()};
  };
  const Run one = convert(1);
  const Run four = convert(4);

  EXPECT_EQ(one.code, kExitSomeFailed);
  EXPECT_EQ(four.code, one.code);
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(four.err, one.err);
  EXPECT_NE(one.out.find("failed " + (books / "c.xls").string() + " (exit 3)"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("(exit 6)"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("と重なるため _2 を付けました"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("converted "), std::string::npos) << one.out;
  EXPECT_LT(one.err.find("保護"), one.err.find("エラー値")) << one.err;  // b's message before d's

  const auto scripts = Files(dir / "jobs1" / "scripts");
  EXPECT_GT(scripts.size(), 8u);
  EXPECT_EQ(Files(dir / "jobs4" / "scripts"), scripts);
  std::map<std::string, std::string> dxfOne = Files(dir / "jobs1" / "dxf"), dxfFour = Files(dir / "jobs4" / "dxf");
  ASSERT_EQ(dxfFour.size(), dxfOne.size());
  for (const auto& [name, bytes] : dxfOne) EXPECT_EQ(dxfFour[name].size(), bytes.size()) << name;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gridwright::cli
