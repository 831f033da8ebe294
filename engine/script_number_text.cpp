#include "engine/script_number_text.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace gridwright::engine {
namespace {

// A value rounded to 7 significant digits: digits x 10^(exponent - 6), digits in
// 1,000,000 ... 9,999,999.
struct SevenDigits {
  std::uint32_t digits = 0;
  int exponent = 0;
};

constexpr std::uint32_t kLowest = 1'000'000;
constexpr std::uint32_t kPastHighest = 10'000'000;

constexpr std::array<std::uint64_t, 11> kPowersOfFive = {1,      5,       25,       125,       625,      3125,
                                                         15625,  78125,   390625,   1953125,   9765625};

// Where the exact integer arithmetic below applies: the magnitudes of the plain notation,
// which are almost every number a drawing holds.
constexpr int kLowestFastExponent = -4;
constexpr int kHighestFastExponent = 6;

// The rounding of a positive normal float m x 2^q to 7 significant digits with decimal exponent
// `exponent`: round(m x 2^q x 10^(6 - exponent)), halves to even. The product m x 5^p stays
// below 2^48 for p <= 10, so the whole computation is exact in 64 bits. Returns the unrounded
// integer part in `whole` so that the caller can tell whether the exponent was right.
std::uint64_t RoundScaled(std::uint32_t mantissa, int binaryExponent, int exponent, std::uint64_t& whole) {
  const int p = 6 - exponent;
  const std::uint64_t scaled = mantissa * kPowersOfFive[static_cast<std::size_t>(p)];
  const int shift = p + binaryExponent;
  if (shift >= 0) {
    whole = scaled << shift;
    return whole;
  }
  const int drop = -shift;
  if (drop >= 64) {
    whole = 0;
    return 0;
  }
  whole = scaled >> drop;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// The exact rounding for magnitudes from 10^-4 up to below 10^7; false outside.
bool RoundInFastRange(float magnitude, SevenDigits& out) {
  if (!(magnitude >= 1e-4f) || !(magnitude < 1e7f)) return false;
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const std::uint32_t mantissa = (bits & 0x7FFFFF) | 0x800000;  // normal in this range
  const int binaryExponent = static_cast<int>(bits >> 23) - 150;
  // A first guess from the powers of ten, corrected by the integer part it gives (the
  // double nearest a negative power of ten is not the power itself).
  static constexpr std::array<double, 11> kPowersOfTen = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
                                                           1e2,  1e3,  1e4,  1e5,  1e6};
  const double value = magnitude;
  int exponent = kLowestFastExponent;
  while (exponent < kHighestFastExponent &&
         value >= kPowersOfTen[static_cast<std::size_t>(exponent + 1 - kLowestFastExponent)]) {
    ++exponent;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (exponent < kLowestFastExponent || exponent > kHighestFastExponent) return false;
    std::uint64_t whole = 0;
    const std::uint64_t rounded = RoundScaled(mantissa, binaryExponent, exponent, whole);
    if (whole < kLowest) {
      --exponent;
      continue;
    }
    if (whole >= kPastHighest) {
      ++exponent;
      continue;
    }
    // 9999999.5 rounds up to the next power of ten.
    if (rounded == kPastHighest) {
      out = {kLowest, exponent + 1};
    } else {
      out = {static_cast<std::uint32_t>(rounded), exponent};
    }
    return true;
  }
  return false;
}

// Every other finite magnitude, through the exact scientific printing of the standard library
// ("d.dddddde+XX").
SevenDigits RoundByPrinting(float magnitude) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude), std::chars_format::scientific, 6);
  SevenDigits out;
  std::uint32_t digits = static_cast<std::uint32_t>(buffer[0] - '0');
  for (int i = 2; i <= 7; ++i) digits = digits * 10 + static_cast<std::uint32_t>(buffer[i] - '0');
  out.digits = digits;
  const char* e = buffer + 8;  // 'e'
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
  out.exponent = exponent;
  return out;
}

char* WriteTwoOrMoreDigits(char* out, int value) {
  if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

// The digits without their trailing zeros, as characters; returns how many are left (1 ... 7).
int SignificantDigits(std::uint32_t digits, char (&text)[7]) {
  for (int i = 6; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  int count = 7;
  while (count > 1 && text[count - 1] == '0') --count;
  return count;
}

std::size_t Format(bool negative, const SevenDigits& number, char* out) {
  char* p = out;
  if (negative) *p++ = '-';
  char digits[7];
  const int count = SignificantDigits(number.digits, digits);
  const int exponent = number.exponent;
  if (exponent >= 7 || exponent < -4) {
    *p++ = digits[0];
    if (count > 1) {
      *p++ = '.';
      for (int i = 1; i < count; ++i) *p++ = digits[i];
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    p = WriteTwoOrMoreDigits(p, exponent < 0 ? -exponent : exponent);
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) *p++ = digits[i];
    if (count > exponent + 1) {
      *p++ = '.';
      for (int i = exponent + 1; i < count; ++i) *p++ = digits[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    for (int i = 0; i < count; ++i) *p++ = digits[i];
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t WriteScriptNumberText(float value, char* out) {
  assert(!std::isinf(value) && "a drawing value is always finite");
  // Also -0: the script never shows "-0" for a number. A non-finite value has no digits.
  if (value == 0 || !std::isfinite(value)) {
    out[0] = '0';
    return 1;
  }
  const bool negative = std::signbit(value);
  const float magnitude = std::fabs(value);
  SevenDigits rounded;
  if (!RoundInFastRange(magnitude, rounded)) rounded = RoundByPrinting(magnitude);
  return Format(negative, rounded, out);
}

std::string ScriptNumberText(float value) {
  char buffer[kScriptNumberTextCapacity];
  return std::string(buffer, WriteScriptNumberText(value, buffer));
}

void AppendScriptNumberText(float value, std::string& text) {
  char buffer[kScriptNumberTextCapacity];
  text.append(buffer, WriteScriptNumberText(value, buffer));
}

}  // namespace gridwright::engine
