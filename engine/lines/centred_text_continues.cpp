/*
 * Tells whether text centred across cells runs on over the right edge of `column`. The free
 * function scans leftwards afresh on each call, while CentredTextRow remembers in scans_ what each
 * examined column led to, until MoveToRow starts another row.
 */
#include "engine/lines/centred_text_continues.h"

#include <algorithm>

namespace gridwright::engine {

bool CentredTextContinues(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  if (column <= 1 || column >= sheet.Limits().columns) return false;
  const bool neighbourCentred = sheet.HorizontalAlignment(row, column + 1) == kCenterAcrossSelection;
  const bool neighbourEmpty = host::ValueEqualsEmptyText(sheet.Value(row, column + 1));
  if (!neighbourCentred || !neighbourEmpty) return false;
  // Cells back to the text must all be centred across; one that is not ends the run.
  for (std::int32_t k = column; k > 1; --k) {
    if (sheet.HorizontalAlignment(row, k) != kCenterAcrossSelection) return false;
    if (!host::ValueEqualsEmptyText(sheet.Value(row, k))) return true;
  }
  return false;  // the margin column 1 is never examined
}

// Slots are indexed by column and slot 0 stays unused, so Continues takes columns up to
// lastColumn.
CentredTextRow::CentredTextRow(const host::Worksheet& sheet, std::int32_t row, std::int32_t lastColumn)
    : sheet_(sheet),
      row_(row),
      sheetColumns_(sheet.Limits().columns),
      scans_(static_cast<std::size_t>(std::max(lastColumn, 1)) + 1, Scan::Unknown) {}

void CentredTextRow::MoveToRow(std::int32_t row) {
  row_ = row;
  // Resets just the slots in use, not the full width.
  for (const std::int32_t k : scanned_) scans_[static_cast<std::size_t>(k)] = Scan::Unknown;
  scanned_.clear();
}

bool CentredTextRow::Continues(std::int32_t column) {
  if (column <= 1 || column >= sheetColumns_) return false;
  const bool neighbourCentred = sheet_.HorizontalAlignment(row_, column + 1) == kCenterAcrossSelection;
  const bool neighbourEmpty = host::ValueEqualsEmptyText(sheet_.Value(row_, column + 1));
  if (!neighbourCentred || !neighbourEmpty) return false;
  return ScanFrom(column);
}

// The scan from `column` finds what the scan from column - 1 finds once it has passed an empty
// centred-across cell, so each column is examined once and its outcome shared.
bool CentredTextRow::ScanFrom(std::int32_t column) {
  chain_.clear();
  Scan found = Scan::Unknown;
  for (std::int32_t k = column; found == Scan::Unknown; --k) {
    const Scan known = scans_[static_cast<std::size_t>(k)];
    // With text in column 3, a scan from 5 also settles 4; a later one from 6 looks at 6 alone and
    // takes over the outcome of 5.
    if (known != Scan::Unknown) {
      found = known;
      break;
    }
    chain_.push_back(k);
    if (sheet_.HorizontalAlignment(row_, k) != kCenterAcrossSelection) {
      found = Scan::NoText;
    } else {
      try {
        if (!host::ValueEqualsEmptyText(sheet_.Value(row_, k))) found = Scan::Text;
      } catch (const host::ErrorValueComparison&) {
        // Kept as an outcome so that the slots are filled before the throw below, and later scans
        // reaching this cell throw too.
        found = Scan::ErrorValue;
      }
      if (found == Scan::Unknown && k - 1 == 1) found = Scan::NoText;  // the margin column 1 is never examined
    }
  }
  for (const std::int32_t k : chain_) scans_[static_cast<std::size_t>(k)] = found;
  // Must come before the throw, or MoveToRow would leave these slots set for the next row.
  scanned_.insert(scanned_.end(), chain_.begin(), chain_.end());
  if (found == Scan::ErrorValue) throw host::ErrorValueComparison();
  return found == Scan::Text;
}

}  // namespace gridwright::engine
