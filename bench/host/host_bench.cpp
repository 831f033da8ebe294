// The reader on a workbook of 250,000 formatted cells: opening it, dumping every answer of
// every cell, and the single questions the conversion stages ask most.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "host/sheet_dump.h"
#include "host/workbook.h"
#include "host/conversion_reshape.h"

namespace {

// The static is set by the first call, so the generator runs at most once per process, and not at
// all when the file is already there from an earlier run. If it fails there is nothing to measure,
// and the process aborts.
const std::string& BookPath() {
  static const std::string path = [] {
    const std::string book = GRIDWRIGHT_BENCH_BOOK;
    if (!std::filesystem::exists(book)) {
      const std::string command = std::string("/usr/bin/python3 ") + GRIDWRIGHT_BENCH_GENERATOR + " " + book;
      if (std::system(command.c_str()) != 0) std::abort();
    }
    return book;
  }();
  return path;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

std::vector<char> BookBytes() { return FileBytes(BookPath()); }

// LibreOffice's copies of the workbook, in the clear and encrypted (empty when LibreOffice
// is not installed).
bool MadeLibreOfficeCopies() {
  // The outcome is kept for the whole process: after a failure the second of the two benchmarks is
  // skipped without running the script again. Copies left by an earlier run are reused.
  static const bool made = [] {
    if (std::filesystem::exists(GRIDWRIGHT_BENCH_ENCRYPTED_BOOK)) return true;
    const std::string command = std::string("/usr/bin/python3 ") + GRIDWRIGHT_BENCH_ENCRYPTER + " " + BookPath() + " " +
                                GRIDWRIGHT_BENCH_CLEAR_BOOK + " " + GRIDWRIGHT_BENCH_ENCRYPTED_BOOK;
    return std::system(command.c_str()) == 0 && std::filesystem::exists(GRIDWRIGHT_BENCH_ENCRYPTED_BOOK);
  }();
  return made;
}

// Reports every write as done in full, so the stream stays good and the dump does all its
// formatting while no time goes into output.
class Discard : public std::streambuf {
 protected:
  int overflow(int ch) override { return ch; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void BM_OpenWorkbook(benchmark::State& state) {
  // Read before the loop, so the disk is not timed. The workbook's destruction at the end of each
  // round is.
  const std::vector<char> bytes = BookBytes();
  for (auto _ : state) {
    auto book = gridwright::host::OpenWorkbookFromMemory(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(book.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenWorkbook)->Unit(benchmark::kMillisecond);

// The same workbook as LibreOffice saves it, in the clear and RC4-encrypted: decryption may
// cost the open no more than as much again.
void OpenLibreOfficeCopy(benchmark::State& state, const char* path, bool encrypted) {
  if (!MadeLibreOfficeCopies()) {
    state.SkipWithError("LibreOffice could not make the copies");
    return;
  }
  const std::vector<char> bytes = FileBytes(path);
  // The same password is given whatever the argument. The clear copy gets an empty source instead,
  // and is otherwise opened by the same call, so the two timings can be compared.
  const gridwright::host::PasswordSource password = [](bool) { return gridwright::host::Password("gridwright"); };
  for (auto _ : state) {
    auto book = gridwright::host::OpenWorkbookFromMemory(bytes.data(), bytes.size(), "Sheet1",
                                                         encrypted ? password : gridwright::host::PasswordSource{});
    benchmark::DoNotOptimize(book.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
void BM_OpenClearCopy(benchmark::State& state) { OpenLibreOfficeCopy(state, GRIDWRIGHT_BENCH_CLEAR_BOOK, false); }
void BM_OpenEncryptedCopy(benchmark::State& state) { OpenLibreOfficeCopy(state, GRIDWRIGHT_BENCH_ENCRYPTED_BOOK, true); }
BENCHMARK(BM_OpenClearCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEncryptedCopy)->Unit(benchmark::kMillisecond);

void BM_OpenFileAndDumpEveryCell(benchmark::State& state) {
  std::int64_t cells = 0;
  for (auto _ : state) {
    // Opened by path, so unlike in BM_OpenWorkbook reading the file is part of the time, as are
    // the reshaping and the dump.
    auto book = gridwright::host::OpenWorkbook(BookPath());
    for (const std::string& name : book->SheetNames()) {
      gridwright::host::Worksheet& sheet = book->Worksheets(name);
      gridwright::host::ReshapeForConversion(sheet);
      const gridwright::host::CellArea area = gridwright::host::UsedArea(sheet);
      cells = static_cast<std::int64_t>(area.lastRow) * area.lastColumn;
      Discard sink;
      std::ostream out(&sink);
      gridwright::host::DumpSheet(sheet, area, true, out);
    }
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_OpenFileAndDumpEveryCell)->Unit(benchmark::kMillisecond);

// The dump alone (the workbook read and reshaped once): what `dump` costs per cell.
void BM_DumpEveryCell(benchmark::State& state) {
  const std::vector<char> bytes = BookBytes();
  auto book = gridwright::host::OpenWorkbookFromMemory(bytes.data(), bytes.size());
  gridwright::host::Worksheet& sheet = book->Worksheets(book->SheetNames().front());
  gridwright::host::ReshapeForConversion(sheet);
  // Taken after the reshaping, so that the area is that of the sheet as it is dumped. Cells are
  // counted as the full rectangle from row 1 and column 1, empty ones included.
  const gridwright::host::CellArea area = gridwright::host::UsedArea(sheet);
  const auto cells = static_cast<std::int64_t>(area.lastRow) * area.lastColumn;
  for (auto _ : state) {
    Discard sink;
    std::ostream out(&sink);
    gridwright::host::DumpSheet(sheet, area, true, out);
  }
  state.counters["cells"] = static_cast<double>(cells);
  // The count is that of one round: the flags multiply it by the rounds, divide by the time and
  // invert, which gives seconds per cell. With 250,000 cells, 2 rounds in 1 s are 500,000 cells
  // per second, shown as 2 microseconds.
  state.counters["per cell"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_DumpEveryCell)->Unit(benchmark::kMillisecond);

// The questions of the border scans and the line stages, cell by cell over the used area.
void BM_BorderAndValueQuestions(benchmark::State& state) {
  const std::vector<char> bytes = BookBytes();
  auto book = gridwright::host::OpenWorkbookFromMemory(bytes.data(), bytes.size());
  gridwright::host::Worksheet& sheet = book->Worksheets(book->SheetNames().front());
  gridwright::host::ReshapeForConversion(sheet);
  const gridwright::host::CellArea area = gridwright::host::UsedArea(sheet);
  std::int64_t questions = 0;
  for (auto _ : state) {
    std::int64_t sum = 0;
    // Rows and columns count from 1, and the last ones are included.
    for (std::int32_t r = 1; r <= area.lastRow; ++r) {
      for (std::int32_t c = 1; c <= area.lastColumn; ++c) {
        sum += gridwright::host::ValueEqualsEmptyText(sheet.Value(r, c));
        sum += sheet.MergeCells(r, c);
        for (std::int32_t k = 5; k <= 10; ++k) sum += sheet.BorderLineStyle(r, c, k) + sheet.BorderWeight(r, c, k);
        // One value, one merge question, and a line style and a weight for each of the six border
        // indexes 5 to 10: 1 + 1 + 6 * 2 = 14. Change this number together with the calls above,
        // or the rate will be wrong.
        questions += 14;
      }
    }
    // Using the sum keeps the compiler from dropping the calls whose answers go into it.
    benchmark::DoNotOptimize(sum);
  }
  // Here the questions have been added up over all rounds, so a plain rate is right; the
  // iteration-invariant flag used for the dump would multiply by the rounds a second time.
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BorderAndValueQuestions)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered during static
// initialisation.
BENCHMARK_MAIN();
