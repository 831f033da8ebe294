// gridwright-cli dump BOOK.xls SHEET [--range R1C1:R2C2]: what the reader answers for every
// cell, as JSON lines, after the same reshaping as a conversion (docs/dump-format.md).
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/password_source.h"
#include "cli/read_error_reason.h"
#include "cli/sheet_name_text.h"
#include "host/sheet_dump.h"
#include "host/workbook.h"
#include "host/conversion_reshape.h"

namespace gridwright::cli {
namespace {

// Holds the arguments as typed. An empty range means the used area of the sheet.
struct DumpOptions {
  std::string book;
  std::string sheet;
  std::string range;
  std::string passwordFile;
};

// Consumes one prefixed number from the front of the text: "R12C3" with prefix 'R' gives 12 and
// leaves "C3". The prefix is accepted in either case. Overflow or missing digits give false, and
// the prefix may already be gone then, so a caller must not try again with the same text.
bool ReadNumber(std::string_view& text, char prefix, std::int32_t& value) {
  if (text.empty() || (text.front() != prefix && text.front() != prefix + ('a' - 'A'))) return false;
  text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// "R3C2:R5C4" or one cell "R3C2", within the sheet.
std::optional<host::CellArea> ParseRange(std::string_view text) {
  host::CellArea area;
  if (!ReadNumber(text, 'R', area.firstRow) || !ReadNumber(text, 'C', area.firstColumn)) return std::nullopt;
  // A single cell is a range that ends where it starts, so "R3C2" gives rows 3 to 3 and columns 2
  // to 2.
  area.lastRow = area.firstRow;
  area.lastColumn = area.firstColumn;
  if (!text.empty()) {
    if (text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    // Text left over after the second corner makes the whole range invalid, as in "R1C1:R2C2x".
    if (!ReadNumber(text, 'R', area.lastRow) || !ReadNumber(text, 'C', area.lastColumn) || !text.empty())
      return std::nullopt;
  }
  // from_chars accepts a minus sign, so the lower bound is needed as well as the upper one. A
  // reversed range such as "R5C1:R3C1" is refused, not swapped.
  if (area.firstRow < 1 || area.firstColumn < 1 || area.lastRow > host::kMaxRows ||
      area.lastColumn > host::kMaxColumns || area.firstRow > area.lastRow || area.firstColumn > area.lastColumn)
    return std::nullopt;
  return area;
}

// Checks the arguments before opening the workbook, then opens, reshapes and dumps. Messages go to
// standard error, which keeps standard output for the JSON lines.
int RunDump(const DumpOptions& options) {
  std::optional<host::CellArea> range;
  if (!options.range.empty()) {
    range = ParseRange(options.range);
    if (!range) {
      std::cerr << "gridwright-cli: --range must be R1C1 or R1C1:R2C2 within the sheet, not " << options.range << '\n';
      return kExitUsage;
    }
  }
  const std::optional<std::string> sheetName = UnescapeSheetName(options.sheet);
  if (!sheetName) {
    std::cerr << "gridwright-cli: SHEET must be a name as `sheets` prints it (\\\\ or \\uXXXX after a backslash), not "
              << options.sheet << '\n';
    return kExitUsage;
  }
  std::unique_ptr<host::Workbook> book;
  try {
    const CommandLinePasswords passwords(options.passwordFile, options.book);
    book = host::OpenWorkbook(options.book, passwords.source());
  } catch (const host::WorkbookReadError& error) {
    std::cerr << "gridwright-cli: " << options.book << ": " << ReadErrorReason(error) << '\n';
    return kExitUnreadableWorkbook;
  }
  // A pointer, because the sheet is found inside the try block and used after it. It refers into
  // the book, which must therefore stay open until the dump is done.
  host::Worksheet* sheet = nullptr;
  try {
    sheet = &book->Worksheets(*sheetName);
  } catch (const host::UnknownSheet&) {
    // Printed in the escaped form, the same form the SHEET argument is read in.
    std::cerr << "gridwright-cli: " << options.book << " has no worksheet named " << EscapeSheetName(*sheetName) << '\n';
    return kExitUnknownSheet;
  }
  bool prepared = true;
  try {
    // Must run before UsedArea is asked for below, since the reshaping changes the numbering: the
    // sheet's A1 becomes R2C2, and --range counts the same way.
    host::ReshapeForConversion(*sheet);
  } catch (const host::SheetProtected&) {
    // A protected sheet cannot be reshaped: it is shown in its own numbering instead.
    prepared = false;
    std::cerr << "gridwright-cli: the sheet is protected; its cells are numbered as stored (A1 is R1C1)\n";
  }
  host::DumpSheet(*sheet, range ? *range : host::UsedArea(*sheet), prepared, std::cout);
  // Output may still sit in the buffer, so a full disk could go unnoticed. Flushing first makes
  // the stream's state tell whether the lines were written.
  std::cout.flush();
  return std::cout ? kExitDone : kExitOutputFailed;
}

}  // namespace

void AddDumpCommand(CLI::App& app, int& exitCode) {
  CLI::App* command = app.add_subcommand(
      "dump", "Show what the reader answers for every cell of a sheet, as JSON lines, in the numbering of a "
              "conversion (the sheet's A1 is R2C2)");
  auto options = std::make_shared<DumpOptions>();
  command->add_option("BOOK", options->book, "the workbook (.xls)")->required();
  command->add_option("SHEET", options->sheet, "the worksheet's name, as `sheets` prints it")->required();
  command->add_option("--range", options->range, "only the cells of R1C1:R2C2 (numbering after the reshaping)");
  AddPasswordFileOption(*command, options->passwordFile);
  // The callback shares ownership of the options because this function returns before parsing
  // starts, and exitCode must outlive the parse.
  command->callback([options, &exitCode] { exitCode = RunDump(*options); });
}

}  // namespace gridwright::cli
