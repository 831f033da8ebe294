/*
 * Finds and opens the workbooks the host tests read, and turns stored references and UTF-16 text
 * into forms a test can compare. A test opens a book, has PreparedSheet reshape one sheet in
 * place, then addresses cells through Prepared. The last two belong together: Prepared allows for
 * the margin row and column that the reshaping puts before the stored cells.
 */
#include "fixture_books.h"
#include "host/conversion_reshape.h"

#include <stdexcept>

namespace gridwright::host::testing {

std::filesystem::path FixturePath(std::string_view name) {
  return std::filesystem::path(GRIDWRIGHT_FIXTURES_DIR) / "xls" / name;
}

std::filesystem::path SamplePath() { return std::filesystem::path(GRIDWRIGHT_SOURCE_DIR) / "samples" / "sample.xls"; }

std::unique_ptr<Workbook> OpenFixture(std::string_view name) { return OpenWorkbook(FixturePath(name)); }

Worksheet& PreparedSheet(Workbook& book, std::string_view name) {
  Worksheet& sheet = book.Worksheets(name);
  ReshapeForConversion(sheet);
  return sheet;
}

At Prepared(std::string_view a1) {
  std::int32_t column = 0;
  std::size_t i = 0;
  // Letters count in base 26 with A as 1, so "AA10" gives 1 * 26 + 1 = 27 and returns (11, 28).
  for (; i < a1.size() && a1[i] >= 'A' && a1[i] <= 'Z'; ++i) column = column * 26 + (a1[i] - 'A' + 1);
  std::int32_t row = 0;
  for (; i < a1.size(); ++i) {
    if (a1[i] < '0' || a1[i] > '9') throw std::invalid_argument("not an A1 reference");
    row = row * 10 + (a1[i] - '0');
  }
  return {row + 1, column + 1};
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      // D842 DFB7 becomes 0x10000 + 0x10800 + 0x3B7 = 0x20BB7, which takes four bytes below.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace gridwright::host::testing
