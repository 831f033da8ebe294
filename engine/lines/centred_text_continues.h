// Whether a cell's right edge lies inside a text centred across a selection of cells.
#pragma once

#include <cstdint>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::engine {

// HorizontalAlignment of a cell centred across the selection.
inline constexpr std::int32_t kCenterAcrossSelection = 7;

// True when the right neighbour is an empty cell centred across, and the row of such cells
// leftwards from this one reaches a cell with a value before a cell of another alignment or
// the margin column 1. Both tests on the neighbour are made, the value test also when its
// alignment already rules it out, so an error value there is always met: it throws
// host::ErrorValueComparison, as does one met by the leftward scan.
bool CentredTextContinues(const host::Worksheet& sheet, std::int32_t row, std::int32_t column);

// The same answers and the same errors for the cells of one row, asked in any order, with each
// leftward scan remembered: a row of centred-across cells costs reads in proportion to its
// length, not to its square.
class CentredTextRow {
 public:
  // For columns 1 ... lastColumn (the columns Continues is asked about).
  CentredTextRow(const host::Worksheet& sheet, std::int32_t row, std::int32_t lastColumn);
  // Forgets the scans and answers for another row, keeping the buffers; costs what the row's
  // scans touched, not the width of the row.
  void MoveToRow(std::int32_t row);
  bool Continues(std::int32_t column);

 private:
  enum class Scan : std::uint8_t { Unknown, NoText, Text, ErrorValue };
  bool ScanFrom(std::int32_t column);

  const host::Worksheet& sheet_;
  std::int32_t row_;
  std::int32_t sheetColumns_;
  std::vector<Scan> scans_;  // by column: what the leftward scan starting there finds
  std::vector<std::int32_t> chain_;
  std::vector<std::int32_t> scanned_;  // the columns whose scan is known
};

}  // namespace gridwright::engine
