/*
 * Cuts a byte buffer into records of a four-byte header and a body, and reads little-endian values
 * out of them. Nothing is copied: records and reader segments point into the caller's buffer,
 * which must outlive them. For a record that may be continued, the caller takes it with Next,
 * calls TakeContinues at once and gives both to a RecordReader; the functions ending in At read a
 * single record by offset and keep no position.
 */
#include "host/biff/biff_records.h"

#include <algorithm>
#include <cstring>

namespace gridwright::host::biff {

Record RecordStream::Next() {
  if (size_ - position_ < 4) throw Truncated();
  Record record;
  record.offset = position_;
  record.type = static_cast<std::uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
  record.size = static_cast<std::size_t>(data_[position_ + 2] | (data_[position_ + 3] << 8));
  // Both checks come before position_ moves, so a throw leaves the stream at the header of the bad
  // record.
  if (size_ - position_ - 4 < record.size) throw Truncated();
  record.data = data_ + position_ + 4;
  position_ += 4 + record.size;
  return record;
}

std::vector<Record> RecordStream::TakeContinues() {
  std::vector<Record> continues;
  while (size_ - position_ >= 4 && (data_[position_] | (data_[position_ + 1] << 8)) == kContinue) continues.push_back(Next());
  return continues;
}

RecordReader::RecordReader(const Record& record, const std::vector<Record>& continues) {
  segments_.reserve(continues.size() + 1);
  segments_.push_back({record.data, record.size});
  for (const Record& c : continues) segments_.push_back({c.data, c.size});
  bytesFrom_.assign(segments_.size() + 1, 0);
  // Summed from the back, with a closing 0 for the position past the last segment: sizes 10 and 4
  // give 14, 4, 0. Remaining then needs no loop.
  for (std::size_t i = segments_.size(); i-- > 0;) bytesFrom_[i] = bytesFrom_[i + 1] + segments_[i].size;
}

std::size_t RecordReader::Remaining() const {
  return bytesFrom_[segment_] - position_;
}

// Called before a read, not after it, so a position at the end of a segment stays there until more
// is wanted. Characters relies on this to see the boundary and its flags byte.
void RecordReader::SkipExhausted() {
  while (segment_ < segments_.size() && position_ >= segments_[segment_].size) {
    ++segment_;
    position_ = 0;
  }
}

std::uint8_t RecordReader::U8() {
  SkipExhausted();
  if (segment_ >= segments_.size()) throw Truncated();
  return segments_[segment_].data[position_++];
}

std::uint16_t RecordReader::U16() {
  const std::uint16_t low = U8();
  return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t RecordReader::U32() {
  const std::uint32_t low = U16();
  return low | (static_cast<std::uint32_t>(U16()) << 16);
}

double RecordReader::F64() {
  std::uint64_t bits = U32();
  bits |= static_cast<std::uint64_t>(U32()) << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void RecordReader::Skip(std::size_t count) {
  while (count > 0) {
    SkipExhausted();
    if (segment_ >= segments_.size()) throw Truncated();
    const std::size_t here = std::min(count, segments_[segment_].size - position_);
    position_ += here;
    count -= here;
  }
}

void RecordReader::Characters(std::size_t count, bool highByte, std::u16string& out) {
  // Reserves no more than the bytes left, so a huge count in a corrupt file cannot force a huge
  // allocation.
  out.reserve(out.size() + std::min(count, Remaining()));
  while (count > 0) {
    // SkipExhausted must not be called here: it would step into the next record and its flags byte
    // would be read as a character.
    if (segment_ >= segments_.size()) throw Truncated();
    const Segment& s = segments_[segment_];
    const std::size_t width = highByte ? 2 : 1;
    const std::size_t here = std::min(count, (s.size - position_) / width);
    if (here == 0) {
      // The characters go on in the next CONTINUE record (empty ones, which some writers
      // leave, skipped), which restates the flags. A stray byte before the boundary is
      // passed over.
      do {
        ++segment_;
      } while (segment_ < segments_.size() && segments_[segment_].size == 0);
      position_ = 0;
      if (segment_ >= segments_.size()) throw Truncated();
      // The width may change in mid-string, so it is worked out again on each pass.
      highByte = (segments_[segment_].data[position_++] & 0x01) != 0;
      continue;
    }
    for (std::size_t i = 0; i < here; ++i) {
      const std::uint8_t* p = s.data + position_ + i * width;
      out.push_back(highByte ? static_cast<char16_t>(p[0] | (p[1] << 8)) : static_cast<char16_t>(p[0]));
    }
    position_ += here * width;
    count -= here;
  }
}

std::uint8_t U8At(const Record& record, std::size_t offset) {
  if (offset + 1 > record.size) throw Truncated();
  return record.data[offset];
}

std::uint16_t U16At(const Record& record, std::size_t offset) {
  if (offset + 2 > record.size) throw Truncated();
  return static_cast<std::uint16_t>(record.data[offset] | (record.data[offset + 1] << 8));
}

double F64At(const Record& record, std::size_t offset) {
  if (offset + 8 > record.size) throw Truncated();
  double value;
  std::memcpy(&value, record.data + offset, sizeof value);  // little-endian, as the file
  return value;
}

std::uint32_t U32At(const Record& record, std::size_t offset) {
  return U16At(record, offset) | (static_cast<std::uint32_t>(U16At(record, offset + 2)) << 16);
}

}  // namespace gridwright::host::biff
