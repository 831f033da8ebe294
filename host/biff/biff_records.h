// Records of a BIFF stream (any version), and a reader over the bytes of a record together with its
// CONTINUE records. Every read is checked against the bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridwright::host::biff {

// A read past the end of a record (or of the stream): the file is truncated or corrupt.
class Truncated : public std::runtime_error {
 public:
  Truncated() : std::runtime_error("record shorter than its contents") {}
};

inline constexpr std::uint16_t kContinue = 0x003C;

struct Record {
  std::uint16_t type = 0;
  std::size_t offset = 0;  // of the record header in the stream
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

class RecordStream {
 public:
  RecordStream(const std::uint8_t* data, std::size_t size, std::size_t position = 0)
      : data_(data), size_(size), position_(position) {}

  bool AtEnd() const { return position_ >= size_; }
  std::size_t position() const { return position_; }
  // The next record; throws Truncated when the stream ends inside it.
  Record Next();
  // The CONTINUE records that directly follow, consumed.
  std::vector<Record> TakeContinues();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_;
};

// Reads across a record and its CONTINUE records as one byte sequence, except for the
// characters of a string: where they cross into a CONTINUE record, that record starts with a
// new flags byte (compressed or not).
class RecordReader {
 public:
  explicit RecordReader(const Record& record) : RecordReader(record, {}) {}
  RecordReader(const Record& record, const std::vector<Record>& continues);

  std::size_t Remaining() const;
  bool AtEnd() const { return Remaining() == 0; }
  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  double F64();
  void Skip(std::size_t count);
  // `count` characters, stored one byte (compressed) or two bytes each; a flags byte is read
  // again at the start of every CONTINUE record the characters cross into.
  void Characters(std::size_t count, bool highByte, std::u16string& out);

 private:
  struct Segment {
    const std::uint8_t* data;
    std::size_t size;
  };
  void SkipExhausted();
  std::vector<Segment> segments_;
  std::vector<std::size_t> bytesFrom_;  // bytes of segment i and those after it
  std::size_t segment_ = 0;
  std::size_t position_ = 0;
};

// Little-endian fields of a plain record, checked.
std::uint16_t U16At(const Record& record, std::size_t offset);
std::uint32_t U32At(const Record& record, std::size_t offset);
std::uint8_t U8At(const Record& record, std::size_t offset);
double F64At(const Record& record, std::size_t offset);

}  // namespace gridwright::host::biff
