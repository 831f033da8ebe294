#include "host/model/vb_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace gridwright::host {
namespace {

// Appends `value` with at least `width` digits, zeros in front (printf's "%0*u", which costs
// more than the rest of a date's text). A date serial's year is never negative.
void PutPadded(std::u16string& out, unsigned long long value, int width) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (auto count = end - digits; count < width; ++count) out.push_back(u'0');
  for (const char* d = digits; d != end; ++d) out.push_back(static_cast<char16_t>(*d));
}

struct CivilDate {
  long long year;
  unsigned month, day;
};

// Days since 1970-01-01 to the proleptic Gregorian calendar.
CivilDate FromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const unsigned day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day};
}

constexpr long long kDays1899_12_30To1970 = 25569;  // the OLE date epoch
constexpr double kLastSerial1900 = 2958466;          // 10000/01/01 in the 1900 system
constexpr double kDays1904Offset = 1462;

}  // namespace

std::u16string VbNumberText(double value) {
  if (value == 0 || !std::isfinite(value)) return u"0";
  // printf's "%.14e" (std::to_chars gives its very digits, many times faster):
  // d.dddddddddddddde[+-]xx
  char buffer[40];
  *std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = 0;
  char digits[16];
  std::size_t count = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), buffer + sizeof buffer, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;

  std::u16string out;
  out.reserve(24);
  if (value < 0) out.push_back(u'-');
  const auto put = [&out](char ch) { out.push_back(static_cast<char16_t>(ch)); };
  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
      for (std::size_t i = 0; i < integerDigits; ++i) put(i < count ? digits[i] : '0');
      if (count > integerDigits) {
        put('.');
        for (std::size_t i = integerDigits; i < count; ++i) put(digits[i]);
      }
    } else {
      put('0');
      put('.');
      for (int i = 0; i < -exponent - 1; ++i) put('0');
      for (std::size_t i = 0; i < count; ++i) put(digits[i]);
    }
  } else {
    put(digits[0]);
    if (count > 1) {
      put('.');
      for (std::size_t i = 1; i < count; ++i) put(digits[i]);
    }
    put('E');
    put(exponent < 0 ? '-' : '+');
    if (std::abs(exponent) < 10) put('0');
    char exponentDigits[8];
    const char* end = std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, std::abs(exponent)).ptr;
    for (const char* e = exponentDigits; e != end; ++e) put(*e);
  }
  return out;
}

bool IsDateSerial(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0) return false;
  return serial < (date1904 ? kLastSerial1900 - kDays1904Offset : kLastSerial1900);
}

std::u16string VbDateText(double serial, bool date1904) {
  if (!IsDateSerial(serial, date1904)) return VbNumberText(serial);
  long long days = static_cast<long long>(std::floor(serial));
  long long seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  std::u16string out;
  bool hasDate = true;
  if (date1904) {
    days += static_cast<long long>(kDays1904Offset);
  } else if (days == 0) {
    hasDate = false;  // day 0 of the 1900 system is the OLE epoch: a time of day alone
  } else if (days == 60) {
    out = u"1900/02/29";  // the 1900 system's own leap day, which no calendar has
  } else if (days < 60) {
    days += 1;  // before the fictitious leap day the serials run one behind OLE dates
  }
  if (hasDate && out.empty()) {
    const CivilDate date = FromDays(days - kDays1899_12_30To1970);
    PutPadded(out, static_cast<unsigned long long>(date.year), 4);
    out.push_back(u'/');
    PutPadded(out, date.month, 2);
    out.push_back(u'/');
    PutPadded(out, date.day, 2);
  }
  if (hasDate && seconds == 0) return out;
  if (hasDate) out.push_back(u' ');
  const auto clock = static_cast<unsigned long long>(std::clamp(seconds, 0LL, 86399LL));
  PutPadded(out, clock / 3600, 1);
  out.push_back(u':');
  PutPadded(out, clock / 60 % 60, 2);
  out.push_back(u':');
  PutPadded(out, clock % 60, 2);
  return out;
}

}  // namespace gridwright::host
