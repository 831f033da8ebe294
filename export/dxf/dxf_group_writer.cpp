#include "export/dxf/dxf_group_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace gridwright::dxf {

// The base class opens no file with an empty name; nothing is ever written through it.
DxfGroupWriter::DxfGroupWriter() : DL_WriterA("", DL_Codes::AC1015) {}

void DxfGroupWriter::GroupCode(int gc) const {
  // Right-aligned in three places, as "%3d" would, without the cost of a format call.
  char code[16];
  const auto result = std::to_chars(code, code + sizeof code, gc);
  const auto digits = static_cast<std::size_t>(result.ptr - code);
  if (digits < 3) out_->append(3 - digits, ' ');
  out_->append(code, digits);
  out_->push_back('\n');
}

void DxfGroupWriter::Text(int gc, std::string_view value) const {
  GroupCode(gc);
  out_->append(value);
  out_->push_back('\n');
}

void DxfGroupWriter::dxfReal(int gc, double value) const {
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0.0"
  char text[64];
  std::to_chars_result result;
  // The drawing's values are single precision: a float written as a float reads back as the
  // same number with no trailing noise ("7.7", not "7.6999998092651367").
  const auto single = static_cast<float>(value);
  if (static_cast<double>(single) == value)
    result = std::to_chars(text, text + sizeof text - 3, single, std::chars_format::fixed);
  else
    result = std::to_chars(text, text + sizeof text - 3, value, std::chars_format::fixed);
  char* end = result.ptr;
  if (std::memchr(text, '.', static_cast<std::size_t>(end - text)) == nullptr) {
    *end++ = '.';
    *end++ = '0';
  }
  GroupCode(gc);
  out_->append(text, static_cast<std::size_t>(end - text));
  out_->push_back('\n');
}

void DxfGroupWriter::dxfInt(int gc, int value) const {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  GroupCode(gc);
  out_->append(text, static_cast<std::size_t>(result.ptr - text));
  out_->push_back('\n');
}

void DxfGroupWriter::dxfHex(int gc, int value) const {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16);
  for (char* c = text; c != result.ptr; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  GroupCode(gc);
  out_->append(text, static_cast<std::size_t>(result.ptr - text));
  out_->push_back('\n');
}

void DxfGroupWriter::dxfString(int gc, const char* value) const {
  GroupCode(gc);
  out_->append(value);
  out_->push_back('\n');
}

void DxfGroupWriter::dxfString(int gc, const std::string& value) const {
  GroupCode(gc);
  out_->append(value);
  out_->push_back('\n');
}

}  // namespace gridwright::dxf
