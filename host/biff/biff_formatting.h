// The formatting records of every BIFF version, decoded into the model: FONT, XF, FORMAT,
// PALETTE, and BIFF2's cell attributes, which stand in for an XF inside each cell record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/biff/biff_record_types.h"
#include "host/biff/biff_records.h"
#include "host/biff/biff_strings.h"
#include "host/model/workbook_model.h"

namespace gridwright::host::biff {

// FONT (0x0031 in BIFF2, 5 and 8; 0x0231 in BIFF3 and 4). Throws Truncated.
model::Font ReadFont(const Record& record, BiffVersion version, const CodePageText& codePage);

// XF of any version (BIFF2-4 by the record number, BIFF5 and 8 by the stream's). Throws Truncated.
model::Xf ReadXf(const Record& record, BiffVersion version);

// The XF that a BIFF2 cell's attribute bytes describe: byte 1 holds the number format (bits
// 0-5) and font (bits 6-7), byte 2 the alignment (bits 0-2) and the four thin borders.
model::Xf XfFromBiff2Attributes(std::uint8_t formatAndFont, std::uint8_t alignmentAndBorders);

// FORMAT: the format's number and its string. Before BIFF5 the records carry no number: they
// are numbered in the order they come (`ordinal`). Throws Truncated.
std::pair<std::uint16_t, std::u16string> ReadFormat(const Record& record, BiffVersion version,
                                                    const CodePageText& codePage, std::uint16_t ordinal);

// PALETTE: colours 8 onwards. Throws Truncated.
void ReadPalette(const Record& record, model::Workbook& book);

}  // namespace gridwright::host::biff
