// Record numbers of the BIFF versions the reader knows, and the versions themselves.
//
// Excel 2.x to 4.0 give the same record a new number when its layout changed (LABEL 0x0004 of
// BIFF2 is LABEL 0x0204 from BIFF3 on), so most numbers say their layout. Where one number has
// several layouts (FONT, LABEL, FORMULA, FORMAT, ...) the version of the stream decides.
#pragma once

#include <cstdint>

namespace gridwright::host::biff {

// BIFF7 (Excel 95) stores its workbooks in BIFF5's layouts.
enum class BiffVersion : std::uint8_t { Biff2 = 2, Biff3 = 3, Biff4 = 4, Biff5 = 5, Biff8 = 8 };

inline bool HasByteStrings(BiffVersion v) { return v != BiffVersion::Biff8; }

namespace rt {
// Substreams
constexpr std::uint16_t kBof2 = 0x0009, kBof3 = 0x0209, kBof4 = 0x0409, kBof = 0x0809, kEof = 0x000A;
// Workbook globals
constexpr std::uint16_t kFilePass = 0x002F, kCodePage = 0x0042, kDateMode = 0x0022, kBoundSheet = 0x0085,
                        kBundleSheet = 0x008F, kSst = 0x00FC, kPalette = 0x0092;
// Formatting
constexpr std::uint16_t kFont = 0x0031, kFont3 = 0x0231, kFontColor2 = 0x0045, kXf2 = 0x0043, kXf3 = 0x0243,
                        kXf4 = 0x0443, kXf = 0x00E0, kFormat2 = 0x001E, kFormat = 0x041E, kIxfe2 = 0x0044;
// Cells
constexpr std::uint16_t kBlank2 = 0x0001, kInteger2 = 0x0002, kNumber2 = 0x0003, kLabel2 = 0x0004,
                        kBoolErr2 = 0x0005, kFormula = 0x0006, kString2 = 0x0007, kBlank = 0x0201,
                        kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kFormula3 = 0x0206,
                        kString = 0x0207, kFormula4 = 0x0406, kRk = 0x027E, kMulRk = 0x00BD, kMulBlank = 0x00BE,
                        kLabelSst = 0x00FD, kRString = 0x00D6;
// Rows, columns and the sheet
constexpr std::uint16_t kRow2 = 0x0008, kRow = 0x0208, kColWidth2 = 0x0024, kColInfo = 0x007D,
                        kDefaultRowHeight2 = 0x0025, kDefaultRowHeight = 0x0225, kDefColWidth = 0x0055,
                        kStandardWidth = 0x0099, kMergedCells = 0x00E5, kProtect = 0x0012, kWsBool = 0x0081;
// Records an encrypted stream keeps in the clear
constexpr std::uint16_t kUsrExcl = 0x0194, kFileLock = 0x0195, kInterfaceHdr = 0x00E1, kRrdInfo = 0x0196,
                        kRrdHead = 0x0138;
}  // namespace rt

// Numbers used only before Excel 5; a later stream's record of such a number is not read.
inline bool IsBeforeBiff5Only(std::uint16_t type) {
  switch (type) {
    case rt::kBlank2: case rt::kInteger2: case rt::kNumber2: case rt::kLabel2: case rt::kBoolErr2:
    case rt::kString2: case rt::kFormula3: case rt::kRow2: case rt::kColWidth2: case rt::kDefaultRowHeight2:
    case rt::kIxfe2: case rt::kFont3: case rt::kFontColor2: case rt::kXf2: case rt::kXf3: case rt::kXf4:
    case rt::kFormat2: case rt::kBundleSheet:
      return true;
    default: return false;
  }
}

inline bool IsBof(std::uint16_t type) {
  return type == rt::kBof2 || type == rt::kBof3 || type == rt::kBof4 || type == rt::kBof;
}

}  // namespace gridwright::host::biff
