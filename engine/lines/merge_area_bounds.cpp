/*
 * Turns the address text of a merge area into numeric bounds: the separators are located first,
 * then the digits between them are parsed, and text that does not fit throws
 * MalformedMergeAddress.
 */
#include "engine/lines/merge_area_bounds.h"

#include <charconv>
#include <string>

namespace gridwright::engine {
namespace {

std::int32_t DecimalNumber(std::string_view address, std::size_t begin, std::size_t end) {
  if (begin >= end || end > address.size()) throw MalformedMergeAddress(address);
  std::int32_t number = 0;
  const char* first = address.data() + begin;
  const char* last = address.data() + end;
  const auto [stop, error] = std::from_chars(first, last, number);
  // from_chars stops quietly at the first non-digit, so "3x" is caught only by comparing stop with
  // last; overflow sets error.
  if (error != std::errc() || stop != last) throw MalformedMergeAddress(address);
  return number;
}

}  // namespace

MalformedMergeAddress::MalformedMergeAddress(std::string_view address)
    : std::runtime_error("malformed merge-area address \"" + std::string(address) + "\"") {}

host::CellArea ParseMergeAreaAddress(std::string_view address) {
  const std::size_t firstC = address.find('C');
  const std::size_t lastR = address.rfind('R');
  const std::size_t lastC = address.rfind('C');
  // The order matters: lastR - 1 is a valid index only once 0 and npos are ruled out. A lone
  // "R3C2" fails here, its only R being at 0.
  if (address.empty() || address.front() != 'R' || firstC == std::string_view::npos || lastR == 0 ||
      lastR == std::string_view::npos || lastC < lastR || address[lastR - 1] != ':') {
    throw MalformedMergeAddress(address);
  }
  host::CellArea area;
  // For "R3C2:R10C4", firstC is 2, lastR 5 and lastC 8, giving 3, 2, 10 and 4.
  area.firstRow = DecimalNumber(address, 1, firstC);
  area.firstColumn = DecimalNumber(address, firstC + 1, lastR - 1);
  area.lastRow = DecimalNumber(address, lastR + 1, lastC);
  area.lastColumn = DecimalNumber(address, lastC + 1, address.size());
  return area;
}

host::CellArea MergeAreaBounds(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  return ParseMergeAreaAddress(sheet.MergeAreaAddress(row, column).view());
}

}  // namespace gridwright::engine
