/*
 * Turns the two kinds of BIFF string into UTF-16. The unicode readers take the character width
 * from a flag in the string itself, while byte strings go through an iconv converter owned by
 * CodePageText. SetCodePage therefore has to run before the strings that depend on it are decoded.
 * ReadUnicodeString reports missing bytes by throwing Truncated; the two readers that work on a
 * Record keep what fits.
 */
#include "host/biff/biff_strings.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace gridwright::host::biff {

void ReadUnicodeString(RecordReader& reader, bool shortCount, std::u16string& text, std::vector<RunEntry>* runs) {
  const std::size_t count = shortCount ? reader.U8() : reader.U16();
  const std::uint8_t flags = reader.U8();
  const bool highByte = (flags & 0x01) != 0;
  const std::uint16_t runCount = (flags & 0x08) != 0 ? reader.U16() : 0;
  const std::uint32_t phoneticSize = (flags & 0x04) != 0 ? reader.U32() : 0;
  text.clear();
  reader.Characters(count, highByte, text);
  if (runs != nullptr) runs->clear();
  // A run takes four bytes, so 3 runs need 12 left. They are read even when `runs` is null,
  // because the phonetic block follows them.
  if (static_cast<std::size_t>(runCount) * 4 > reader.Remaining()) throw Truncated();
  for (std::uint16_t i = 0; i < runCount; ++i) {
    const std::uint16_t start = reader.U16();
    const std::uint16_t font = reader.U16();
    if (runs != nullptr) runs->push_back({start, font});
  }
  if (phoneticSize > reader.Remaining()) throw Truncated();
  reader.Skip(phoneticSize);
}

void ReadShortenedString(const Record& record, std::size_t offset, bool shortCount, std::u16string& text) {
  text.clear();
  const std::size_t countSize = shortCount ? 1 : 2;
  // Past this test `start` is at most record.size, so the unsigned subtraction below cannot wrap.
  if (offset + countSize + 1 > record.size) return;
  const std::size_t count = shortCount ? U8At(record, offset) : U16At(record, offset);
  const bool highByte = (U8At(record, offset + countSize) & 0x01) != 0;
  const std::size_t width = highByte ? 2 : 1;
  const std::size_t start = offset + countSize + 1;
  // With 7 bytes, offset 0 and a one-byte count of 6, `start` is 2: five compressed characters
  // fit, or two wide ones, the odd last byte being dropped.
  const std::size_t available = std::min(count, (record.size - start) / width);
  text.reserve(available);
  for (std::size_t i = 0; i < available; ++i) {
    const std::uint8_t* p = record.data + start + i * width;
    text.push_back(highByte ? static_cast<char16_t>(p[0] | (p[1] << 8)) : static_cast<char16_t>(p[0]));
  }
}

namespace {

// iconv's name for a Windows code page number as CODEPAGE stores it.
std::string IconvName(std::uint16_t codePage) {
  switch (codePage) {
    case 367: return "ASCII";
    case 1200: return "UTF-16LE";
    case 10000:
    case 32768: return "MACINTOSH";  // 32768: Excel for the Mac before BIFF5
    case 10006: return "MACGREEK";
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 10081: return "MACTURKISH";
    case 32769: return "CP1252";  // Windows ANSI of the BIFF2-4 writers
    default: return "CP" + std::to_string(codePage);
  }
}

}  // namespace

struct CodePageText::Converter {
  iconv_t cd;
  explicit Converter(iconv_t handle) : cd(handle) {}
  ~Converter() { iconv_close(cd); }
};

CodePageText::CodePageText() { SetCodePage(1252); }
// Defaulted here, where Converter is complete, because unique_ptr needs the whole type to delete
// it.
CodePageText::~CodePageText() = default;

void CodePageText::SetCodePage(std::uint16_t codePage) {
  const iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).c_str());
  // Leaves before either member changes, so converter_ and codePage_ keep describing the same code
  // page.
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  converter_ = std::make_unique<Converter>(cd);
  codePage_ = codePage;
}

void CodePageText::Decode(const std::uint8_t* bytes, std::size_t size, std::u16string& out) const {
  if (converter_ == nullptr) return;
  // Puts the converter back in its initial state, since an earlier text may have left it in the
  // middle of a sequence.
  iconv(converter_->cd, nullptr, nullptr, nullptr, nullptr);
  // Plain ASCII, the most common text, is the same in every code page the files use.
  if (codePage_ != 1200 && std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b < 0x80; })) {
    out.append(bytes, bytes + size);
    return;
  }
  char16_t buffer[512];
  char* source = reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes));
  std::size_t sourceLeft = size;
  while (sourceLeft > 0) {
    char* target = reinterpret_cast<char*>(buffer);
    std::size_t targetLeft = sizeof buffer;
    const std::size_t result = iconv(converter_->cd, &source, &sourceLeft, &target, &targetLeft);
    out.append(buffer, static_cast<std::size_t>(reinterpret_cast<char16_t*>(target) - buffer));
    // E2BIG only means the buffer is full, and the next round goes on from `source`. Other errors
    // use up one byte, so the loop moves forward even on a lone lead byte at the end.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte the code page does not define, or a lead byte cut off at the end.
      out.push_back(u'\uFFFD');
      ++source;
      --sourceLeft;
      iconv(converter_->cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

std::size_t ReadByteString(const Record& record, std::size_t offset, std::size_t countSize,
                           const CodePageText& codePage, std::u16string& text) {
  text.clear();
  if (offset + countSize > record.size) return record.size;
  const std::size_t count = countSize == 1 ? U8At(record, offset) : U16At(record, offset);
  const std::size_t start = offset + countSize;
  // The result stays within the record: with 10 bytes, offset 4 and a one-byte count of 8, `start`
  // is 5, five bytes are decoded and 10 is returned.
  const std::size_t available = std::min(count, record.size - start);
  codePage.Decode(record.data + start, available, text);
  return start + available;
}

}  // namespace gridwright::host::biff
