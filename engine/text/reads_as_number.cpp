/*
 * Moves one index through the text past spaces, sign, integer digits, fraction, exponent and
 * spaces, and accepts the text if it holds a digit before any exponent and nothing is left over.
 */
#include "engine/text/reads_as_number.h"

namespace gridwright::engine {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool ReadsAsNumber(std::u16string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpaces = [&] {
    while (i < n && text[i] == u' ') ++i;
  };
  skipSpaces();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;

  std::size_t integerDigits = 0;
  while (i < n) {
    if (IsDigit(text[i])) {
      ++integerDigits;
      ++i;
    } else if (text[i] == u',' && integerDigits > 0 && i + 1 < n && IsDigit(text[i + 1])) {
      // Just the comma is skipped; the next round counts the digit. Group lengths are not checked,
      // so "1,2,34" passes.
      ++i;
    } else {
      break;
    }
  }
  std::size_t fractionDigits = 0;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      ++fractionDigits;
      ++i;
    }
  }
  // Rejects a lone "." or "+", while ".5" and "3." have their one digit.
  if (integerDigits + fractionDigits == 0) return false;

  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) {
      ++exponentDigits;
      ++i;
    }
    if (exponentDigits == 0) return false;
  }
  skipSpaces();
  return i == n;
}

}  // namespace gridwright::engine
