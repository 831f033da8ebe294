// The records of one worksheet substream, every BIFF version: cells, rows, columns, merged
// areas and protection, into a model sheet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/biff/biff_globals.h"

namespace gridwright::host::biff {

class SheetReader {
 public:
  SheetReader(BookContext& context, model::Sheet& sheet) : context_(context), sheet_(sheet) {}

  // One record of the sheet's own level (not of an embedded chart). Throws Truncated, and
  // WorkbookReadError for a reference to a shared string that does not exist.
  void Read(const Record& record, RecordStream& records);

 private:
  static constexpr std::size_t kNone = BookContext::kNone;

  model::Cell& AddCell(std::uint16_t row, std::uint16_t column, std::uint16_t xf, model::StoredKind kind);
  void AddNumber(std::uint16_t row, std::uint16_t column, std::uint16_t xf, double value, bool formula);
  void AddText(std::uint16_t row, std::uint16_t column, std::uint16_t xf, const std::u16string& text,
               const std::vector<model::Run>& runs);
  // The XF of a BIFF2 cell from its three attribute bytes at `offset`.
  std::uint16_t Biff2Xf(const Record& record, std::size_t offset);
  void ReadBiff2Cell(const Record& record);
  void ReadRString(const Record& record);
  void ReadFormula(const Record& record, std::size_t resultOffset, std::uint16_t xf);
  void ReadString(const Record& record, RecordStream& records);
  void ReadRow(const Record& record);
  // COLINFO (and BIFF2's COLWIDTH) for columns first to last (from 0).
  void SetColumns(std::uint32_t first, std::uint32_t last, std::uint16_t width, std::uint16_t xf, bool hidden);

  BookContext& context_;
  model::Sheet& sheet_;
  std::size_t pendingString_ = kNone;  // the text formula waiting for its STRING record
  std::uint32_t order_ = 0;
  std::uint16_t ixfe_ = 0;  // BIFF2: the XF of cells whose attributes say 63
};

}  // namespace gridwright::host::biff
