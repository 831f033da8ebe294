#include "engine/script_number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gridwright::engine {
namespace {

// Drops trailing zeros after the decimal mark, and the mark itself when nothing is left after it.
void TrimFraction(std::string& digits) {
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

}  // namespace

std::string ScriptNumberText(float value) {
  if (value == 0 || std::isnan(value)) return "0";  // also -0: the script never shows "-0" for a number
  const double v = value;  // the single-precision value, exactly
  // Round to 7 significant digits first: the rounding decides the magnitude (9999999.5 -> 1E+07).
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", v);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = std::atoi(e + 1);
  if (exponent >= 7 || exponent < -4) {
    std::string mantissa(scientific, static_cast<std::size_t>(e - scientific));
    TrimFraction(mantissa);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + tail;
  }
  char plain[48];
  std::snprintf(plain, sizeof plain, "%.*f", 6 - exponent, v);
  std::string text(plain);
  TrimFraction(text);
  return text;
}

}  // namespace gridwright::engine
