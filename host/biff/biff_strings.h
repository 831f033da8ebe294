// The strings of a BIFF stream: BIFF8's unicode strings (UTF-16 or compressed, with runs and
// phonetic blocks) and the byte strings of BIFF2 to BIFF7 in the workbook's code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/biff/biff_records.h"

namespace gridwright::host::biff {

// A unicode string as BIFF8 stores it: character count (one or two bytes), flags, optional
// rich-text run count and phonetic block size, the characters, the runs, the phonetic block.
struct RunEntry {
  std::uint16_t start;
  std::uint16_t font;
};
void ReadUnicodeString(RecordReader& reader, bool shortCount, std::u16string& text, std::vector<RunEntry>* runs);

// The same for a name or format string that fills the end of a record, read leniently: some
// writers state one character more than they store, and such a string is cut where the
// record ends (its flags' rich-text and phonetic parts are ignored: the names never have them).
void ReadShortenedString(const Record& record, std::size_t offset, bool shortCount, std::u16string& text);

// The byte strings of Excel 2.x to 95, decoded in the code page of the workbook's CODEPAGE
// record (Windows 1252 until one says otherwise, as Excel reads a file without it).
class CodePageText {
 public:
  CodePageText();
  ~CodePageText();
  CodePageText(const CodePageText&) = delete;
  CodePageText& operator=(const CodePageText&) = delete;

  // A CODEPAGE record's number (932, 1252, 10000, 32768 for the Mac, 32769 for Windows ANSI...).
  // A code page the system cannot convert keeps the current one.
  void SetCodePage(std::uint16_t codePage);
  std::uint16_t codePage() const { return codePage_; }
  // Bytes to UTF-16, appended; a byte sequence the code page does not define becomes U+FFFD.
  void Decode(const std::uint8_t* bytes, std::size_t size, std::u16string& out) const;

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
  std::uint16_t codePage_ = 1252;
};

// A byte string inside a record: a count of `countSize` bytes (1 or 2) at `offset`, then the
// bytes; like ReadShortenedString, cut where the record ends. Returns the offset after it.
std::size_t ReadByteString(const Record& record, std::size_t offset, std::size_t countSize,
                           const CodePageText& codePage, std::u16string& text);

}  // namespace gridwright::host::biff
