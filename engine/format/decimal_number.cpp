/*
 * Keeps a number's magnitude as decimal digits, so that rounding and digit output work on what
 * would be printed and not on binary fractions. The value is 0.digits_ times ten to the power
 * pointPosition_: 12.5 is "125" with position 2. The sign is not stored; Parse hands it back
 * separately.
 */
#include "engine/format/decimal_number.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace gridwright::engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents beyond this are not numbers the host can hold; refusing them keeps the digit
// strings of a rendering bounded.
constexpr int kMaxExponent = 400;

}  // namespace

// The whole text must be a number, with no spaces around it. `negative` is written even when
// parsing fails.
std::optional<DecimalNumber> DecimalNumber::Parse(std::string_view text, bool& negative) {
    std::size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    DecimalNumber number;
    int integerDigits = 0;
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        number.digits_ += text[i++];
        ++integerDigits;
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number.digits_ += text[i++];
            anyDigit = true;
        }
    }
    // "5." and ".5" pass, a lone "." does not.
    if (!anyDigit) return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size()) return std::nullopt;
        while (i < text.size() && IsDigit(text[i])) {
            exponent = exponent * 10 + (text[i++] - '0');
            // Checked after each digit, so a long exponent is refused before the int can overflow.
            if (exponent > kMaxExponent) return std::nullopt;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    // For "0.05" the digits are "005" at position 1; Normalize drops two zeros and leaves "5" at
    // position -1.
    number.pointPosition_ = integerDigits + exponent;
    number.Normalize();
    if (!number.IsZero() && number.pointPosition_ > 309) return std::nullopt;  // beyond a double
    return number;
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    // The exact decimal expansion rounded to 15 significant digits, as "%.14e" prints it.
    char buffer[64];
    // One digit before the point and 14 after it hide binary noise: 0.1 + 0.2 becomes 0.3. The
    // sign is dropped here, and infinity or NaN, which Parse refuses, ends as zero.
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value, std::chars_format::scientific, 14);
    bool negative = false;
    return Parse(std::string_view(buffer, static_cast<std::size_t>(printed.ptr - buffer)), negative).value_or(DecimalNumber{});
}

double DecimalNumber::ToDouble() const {
    if (IsZero()) return 0;
    const std::string text = "0." + digits_ + "e" + std::to_string(pointPosition_);
    return std::strtod(text.c_str(), nullptr);
}

// Gives each value a single form, with zero as no digits at position 0. Only leading zeros move
// the point.
void DecimalNumber::Normalize() {
    std::size_t leading = 0;
    while (leading < digits_.size() && digits_[leading] == '0') ++leading;
    digits_.erase(0, leading);
    pointPosition_ -= static_cast<int>(leading);
    while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
    if (digits_.empty()) pointPosition_ = 0;
}

void DecimalNumber::Shift(int power) {
    if (!IsZero()) pointPosition_ += power;
}

void DecimalNumber::RoundToDecimals(int decimals) {
    if (IsZero()) return;
    // The number of digits that survive. 12.345 to 2 decimals keeps 2 + 2 = 4, and the fifth
    // digit, 5, rounds it up to 12.35.
    const long keep = static_cast<long>(pointPosition_) + decimals;
    if (keep >= static_cast<long>(digits_.size())) return;
    // The first dropped place is then a zero before the digits, as in 0.004 to 1 decimal, so
    // nothing can round up.
    if (keep < 0) {
        digits_.clear();
        pointPosition_ = 0;
        return;
    }
    const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t k = digits_.size();
        while (k > 0 && digits_[k - 1] == '9') digits_[--k] = '0';
        // The carry ran through every kept digit, or none was kept: 9.99 to 1 decimal becomes 10,
        // and 0.06 becomes 0.1.
        if (k == 0) {
            digits_.insert(digits_.begin(), '1');
            ++pointPosition_;
        } else {
            ++digits_[k - 1];
        }
    }
    Normalize();
}

std::string DecimalNumber::IntegerDigits() const {
    // Values below 1 give an empty string, not "0".
    if (IsZero() || pointPosition_ <= 0) return {};
    std::string out = digits_.substr(0, static_cast<std::size_t>(pointPosition_));
    // Restores zeros that Normalize removed: "12" at position 4 is "1200".
    out.resize(static_cast<std::size_t>(pointPosition_), '0');
    return out;
}

std::string DecimalNumber::FractionDigits(int count) const {
    std::string out;
    for (int k = 0; k < count; ++k) {
        // Negative indexes are the zeros after the point: 0.05 with three places gives "050".
        // Further digits are cut, so rounding has to come first.
        const long index = static_cast<long>(pointPosition_) + k;
        out += index >= 0 && index < static_cast<long>(digits_.size()) ? digits_[static_cast<std::size_t>(index)] : '0';
    }
    return out;
}

}  // namespace gridwright::engine
