// Writes small BIFF8 workbook streams record by record, and wraps them in a compound file,
// so that tests can show the reader exactly the bytes a case needs.
#pragma once

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gridwright::host::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutDouble(Bytes& b, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put32(b, static_cast<std::uint32_t>(bits));
  Put32(b, static_cast<std::uint32_t>(bits >> 32));
}
// Characters only, compressed (one byte each) or not.
inline void PutChars(Bytes& b, std::u16string_view text, bool compressed) {
  for (char16_t ch : text) {
    if (compressed) {
      b.push_back(static_cast<std::uint8_t>(ch));
    } else {
      Put16(b, ch);
    }
  }
}
// A unicode string with a two-byte count and no runs.
inline Bytes String16(std::u16string_view text, bool compressed = true) {
  Bytes b;
  Put16(b, static_cast<unsigned>(text.size()));
  b.push_back(compressed ? 0 : 1);
  PutChars(b, text, compressed);
  return b;
}
inline Bytes Cell(unsigned row, unsigned column, unsigned xf) {
  Bytes b;
  Put16(b, row);
  Put16(b, column);
  Put16(b, xf);
  return b;
}
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BiffStream {
 public:
  BiffStream& Record(unsigned type, const Bytes& data) {
    Put16(bytes_, type);
    Put16(bytes_, static_cast<unsigned>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  BiffStream& Bof(unsigned kind, unsigned version = 0x0600) {
    Bytes b;
    Put16(b, version);
    Put16(b, kind);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    return Record(0x0809, b);
  }
  BiffStream& Eof() { return Record(0x000A, {}); }
  // The globals every workbook needs: one font (Arial 10) and 16 plain formats.
  BiffStream& Globals(bool withEof = false) {
    Bof(0x0005);
    Bytes font;
    Put16(font, 200);
    Put16(font, 0);
    Put16(font, 0x7FFF);
    Put16(font, 400);
    Put16(font, 0);
    font.insert(font.end(), {0, 0, 0, 0});
    font.push_back(5);
    font.push_back(0);
    PutChars(font, u"Arial", true);
    Record(0x0031, font);
    for (int i = 0; i < 16; ++i) Xf(0, 0);
    if (withEof) Eof();
    return *this;
  }
  BiffStream& Xf(unsigned font, unsigned format, std::uint32_t border1 = 0, std::uint32_t border2 = 0,
                 std::uint8_t alignment = 0x20, std::uint8_t rotation = 0) {
    Bytes b;
    Put16(b, font);
    Put16(b, format);
    Put16(b, 0);
    b.push_back(alignment);
    b.push_back(rotation);
    b.push_back(0);
    b.push_back(0);
    Put32(b, border1);
    Put32(b, border2);
    Put16(b, 0);
    return Record(0x00E0, b);
  }
  // A BOUNDSHEET whose offset is patched by SheetStarts().
  BiffStream& BoundSheet(std::u16string_view name, std::uint8_t type = 0) {
    boundSheets_.push_back(bytes_.size() + 4);
    Bytes b;
    Put32(b, 0);
    b.push_back(0);
    b.push_back(type);
    b.push_back(static_cast<std::uint8_t>(name.size()));
    b.push_back(1);
    PutChars(b, name, false);
    return Record(0x0085, b);
  }
  // Marks where the substream of the next BOUNDSHEET in order begins.
  BiffStream& SheetStarts() {
    const std::size_t at = boundSheets_.at(nextSheet_++);
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    return *this;
  }
  BiffStream& Sheet(const std::vector<std::pair<unsigned, Bytes>>& records) {
    SheetStarts();
    Bof(0x0010);
    for (const auto& [type, data] : records) Record(type, data);
    return Eof();
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  std::vector<std::size_t> boundSheets_;
  std::size_t nextSheet_ = 0;
};

// The bytes of a compound file holding `stream` under `name`.
inline Bytes CompoundFile(const Bytes& stream, const char* name = "Workbook") {
  gsf_init();
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* container = gsf_outfile_msole_new(memory);
  GsfOutput* child = gsf_outfile_new_child(container, name, FALSE);
  gsf_output_write(child, stream.size(), stream.data());
  gsf_output_close(child);
  g_object_unref(child);
  gsf_output_close(GSF_OUTPUT(container));
  g_object_unref(container);
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  Bytes out(data, data + gsf_output_size(memory));
  g_object_unref(memory);
  return out;
}

}  // namespace gridwright::host::test
