#include "export/dxf/dxf_group_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace gridwright::dxf {

// The base class opens no file with an empty name; nothing is ever written through it.
DxfGroupWriter::DxfGroupWriter() : DL_WriterA("", DL_Codes::AC1015) {}

void DxfGroupWriter::GroupCode(int gc) const {
  char code[16];
  const int n = std::snprintf(code, sizeof code, "%3d\n", gc);
  out_->append(code, static_cast<std::size_t>(n));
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
