// A whole conversion, as `gridwright-cli convert BOOK -o /dev/null` runs it, of each bomb: no
// workbook under 10 MB should take more than 2 seconds.
//   whole_sheet_merge      one merged area A1:IV65536 (5 KB)
//   overlapping_merges     100,000 merged areas overlapping each other
//   row_merges             every one of the 65,536 rows merged across all columns
//   whole_grid_borders     a few bytes of row and column formats with borders: every cell of
//                          the grid is drawn (found by fuzz/conversion)
//   full_height_border_scan  borders that make the preparation scans reach the last row
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/convert_run.h"

namespace {

std::string Bomb(const std::string& name) {
  const std::filesystem::path committed = std::filesystem::path(GRIDWRIGHT_BOMBS_COMMITTED) / name;
  if (std::filesystem::exists(committed)) return committed.string();
  const std::filesystem::path built = std::filesystem::path(GRIDWRIGHT_BOMBS_BUILT) / name;
  if (!std::filesystem::exists(built)) {
    const std::string command =
        std::string("/usr/bin/python3 ") + GRIDWRIGHT_BOMBS_GENERATOR + " " + GRIDWRIGHT_BOMBS_BUILT;
    if (std::system(command.c_str()) != 0) std::abort();
  }
  return built.string();
}

void Convert(benchmark::State& state, const std::string& name) {
  gridwright::cli::ConvertOptions options;
  options.workbook = Bomb(name);
  options.output = "/dev/null";
  for (auto _ : state) {
    std::ostringstream out, err;
    if (gridwright::cli::RunConvert(options, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(options.workbook)) / 1e6;
}

}  // namespace

BENCHMARK_CAPTURE(Convert, whole_sheet_merge, std::string("whole_sheet_merge.xls"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Convert, overlapping_merges, std::string("overlapping_merges.xls"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Convert, row_merges, std::string("row_merges.xls"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Convert, whole_grid_borders, std::string("whole_grid_borders.xls"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Convert, full_height_border_scan, std::string("full_height_border_scan.xls"))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_MAIN();
