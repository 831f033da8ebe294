#include "engine/script_number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace gridwright::engine {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

class ScriptNumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ScriptNumberTextTest, WritesSevenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(ScriptNumberText(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptNumberTextTest,
    testing::Values(NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"}, NumberCase{12.5f, "12.5"},
                    NumberCase{51.118f, "51.118"}, NumberCase{1.0f / 3, "0.3333333"}, NumberCase{2.0f / 3, "0.6666667"},
                    NumberCase{306.708f, "306.708"}, NumberCase{135.0f, "135"}, NumberCase{100.0f, "100"},
                    NumberCase{0.1f, "0.1"}, NumberCase{11 * 0.7f, "7.7"}, NumberCase{-30.0f, "-30"},
                    NumberCase{-0.25f, "-0.25"}, NumberCase{0.0001f, "0.0001"}, NumberCase{1234.5678f, "1234.568"},
                    NumberCase{1234567.8f, "1234568"}, NumberCase{9999999.0f, "9999999"},
                    NumberCase{9999999.5f, "1E+07"}, NumberCase{-9999999.5f, "-1E+07"},
                    NumberCase{10000000.0f, "1E+07"}, NumberCase{12345678.0f, "1.234568E+07"},
                    NumberCase{-12345678.0f, "-1.234568E+07"}, NumberCase{1e20f, "1E+20"},
                    NumberCase{2345678.5f, "2345678"}, NumberCase{2345679.5f, "2345680"},  // halves to even
                    NumberCase{0.30078125f, "0.3007812"}, NumberCase{10000005.0f, "1E+07"},
                    NumberCase{0.00009999999f, "9.999999E-05"}, NumberCase{1e-45f, "1.401298E-45"},
                    NumberCase{std::numeric_limits<float>::max(), "3.402823E+38"},
                    NumberCase{65535.5f, "65535.5"}, NumberCase{99999.996f, "99999.99"},
                    NumberCase{0.99999997f, "0.9999999"}));

TEST(ScriptNumberText, SumOfManyRowHeightsKeepsSinglePrecisionDigits) {
  float sum = 0;
  for (int i = 0; i < 60; ++i) sum += 13.5f;
  EXPECT_EQ(ScriptNumberText(sum), "810");
  sum = 0;
  for (int i = 0; i < 20; ++i) sum += static_cast<float>(6.1f * 8.38);
  EXPECT_EQ(ScriptNumberText(sum), "1022.36");
}

TEST(ScriptNumberText, NotANumberIsWrittenAsZero) {
  EXPECT_EQ(ScriptNumberText(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(ScriptNumberText(-std::numeric_limits<float>::quiet_NaN()), "0");
}

// No drawing value is infinite; should one come all the same, a release build writes a number
// the script reads instead of reading through a null pointer.
TEST(ScriptNumberText, InfinityStopsDebugBuildsAndIsWrittenAsZeroOtherwise) {
  for (const float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    std::string text = "unset";
    EXPECT_DEBUG_DEATH(text = ScriptNumberText(value), "finite");
#ifdef NDEBUG
    EXPECT_EQ(text, "0");
#endif
  }
}

// The function as it was written first, through the C library's exact printing: the reference
// the fast one must equal on every float.
std::string PrintedReference(float value) {
  if (value == 0 || std::isnan(value)) return "0";
  const double v = value;
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", v);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = std::atoi(e + 1);
  const auto trim = [](std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  };
  if (exponent >= 7 || exponent < -4) {
    std::string mantissa(scientific, static_cast<std::size_t>(e - scientific));
    trim(mantissa);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + tail;
  }
  char plain[48];
  std::snprintf(plain, sizeof plain, "%.*f", 6 - exponent, v);
  std::string text(plain);
  trim(text);
  return text;
}

// True when the exact value has eight significant digits, the last a 5: a tie at seven.
bool IsTie(float value) {
  char exact[64];
  std::snprintf(exact, sizeof exact, "%.40e", static_cast<double>(std::fabs(value)));
  const std::string digits = std::string(exact, 1) + std::string(exact + 2, 40);
  return digits[7] == '5' && digits.find_first_not_of('0', 8) == std::string::npos;
}

std::vector<float> SampleOfAllFloats() {
  std::vector<float> sample;
  // Every 8,191st bit pattern: over half a million floats of both signs and all magnitudes,
  // denormals included.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 8191) {
    sample.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  }
  // Every denormal near the smallest, and the normal ones around the boundary.
  for (std::uint32_t bits = 0; bits < 5000; ++bits) sample.push_back(std::bit_cast<float>(bits));
  for (std::uint32_t bits = 0x007FF000; bits < 0x00801000; ++bits) sample.push_back(std::bit_cast<float>(bits));
  // Each power of ten a float reaches, with its neighbours on both sides.
  for (int k = -45; k <= 38; ++k) {
    const float power = std::pow(10.0f, static_cast<float>(k));
    float below = power;
    float above = power;
    for (int step = 0; step < 64; ++step) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
      sample.insert(sample.end(), {below, above, -below, -above});
    }
    sample.push_back(power);
  }
  // The floats just below 10^7, which round up to it.
  for (float v = 9999990.0f; v <= 10000020.0f; v = std::nextafter(v, 2e7f)) sample.push_back(v);
  return sample;
}

// Ties: the odd multiples of 2^-f that have exactly eight significant digits, and the
// eight-digit integers ending in 5 that a float holds.
std::vector<float> Ties() {
  std::vector<float> ties;
  for (int f = 1; f <= 16; ++f) {
    const double unit = std::ldexp(1.0, -f);
    for (std::uint32_t m = 1; m < (1u << 24); m += 2 * 9973) {
      const auto value = static_cast<float>(m * unit);
      if (IsTie(value)) ties.push_back(value);
    }
    for (std::uint32_t m = 1; m < 4000; m += 2) {
      const auto value = static_cast<float>(m * unit);
      if (IsTie(value)) ties.push_back(value);
    }
  }
  for (std::uint32_t n = 10'000'005; n <= 16'777'215; n += 10) ties.push_back(static_cast<float>(n));
  for (std::uint32_t n = 1'000'000; n < 8'388'608; n += 41) ties.push_back(static_cast<float>(n + 0.5));
  return ties;
}

void ExpectSameAsReference(const std::vector<float>& values, const char* what) {
  long compared = 0;
  long different = 0;
  char buffer[kScriptNumberTextCapacity];
  for (const float value : values) {
    if (std::isinf(value)) continue;
    const std::string expected = PrintedReference(value);
    const std::size_t length = WriteScriptNumberText(value, buffer);
    ++compared;
    if (std::string_view(buffer, length) != expected && ++different <= 10) {
      ADD_FAILURE() << what << ": " << std::bit_cast<std::uint32_t>(value) << " (" << value << ") gives "
                    << std::string_view(buffer, length) << ", not " << expected;
    }
  }
  EXPECT_EQ(different, 0) << "of " << compared << " " << what;
}

TEST(ScriptNumberText, EqualsTheExactPrintingOnALargeSampleOfAllFloats) {
  ExpectSameAsReference(SampleOfAllFloats(), "floats");
}

TEST(ScriptNumberText, EqualsTheExactPrintingOnTiesAndRoundsThemToEven) {
  const std::vector<float> ties = Ties();
  ASSERT_GT(ties.size(), 800'000u);
  ExpectSameAsReference(ties, "ties");
  std::vector<float> negated(ties.size());
  for (std::size_t i = 0; i < ties.size(); ++i) negated[i] = -ties[i];
  ExpectSameAsReference(negated, "negative ties");
}

TEST(ScriptNumberText, AppendsWithoutChangingWhatIsThere) {
  std::string line = "LINE ";
  AppendScriptNumberText(12.5f, line);
  line += ",-";
  AppendScriptNumberText(-0.0f, line);
  EXPECT_EQ(line, "LINE 12.5,-0");
}

}  // namespace
}  // namespace gridwright::engine
