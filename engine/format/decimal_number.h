// An exact decimal magnitude, so that rounding for display works on the digits the value text
// shows (2.675 to two places gives 2.68) instead of on the nearest binary double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridwright::engine {

class DecimalNumber {
public:
    DecimalNumber() = default;

    // The magnitude of the number `text` spells ("-12.5", "1.5E-05", ".5", "+3"); nullopt for
    // anything else. The sign is reported through `negative`.
    static std::optional<DecimalNumber> Parse(std::string_view text, bool& negative);
    // The magnitude of `value` at 15 significant digits, as the host writes numbers.
    static DecimalNumber FromDouble(double value);

    bool IsZero() const { return digits_.empty(); }
    double ToDouble() const;
    // Multiplies by 10^power (percent, scaling commas, a scientific mantissa).
    void Shift(int power);
    // Rounds half away from zero to `decimals` places after the decimal point.
    void RoundToDecimals(int decimals);
    // The number of digits before the decimal point (<= 0 below 1); for a non-zero value the
    // decimal exponent of its leading digit plus one.
    int PointPosition() const { return pointPosition_; }

    // The digits before the decimal point without leading zeros; empty below 1.
    std::string IntegerDigits() const;
    // The first `count` digits after the decimal point.
    std::string FractionDigits(int count) const;

private:
    std::string digits_;     // significant digits, no leading or trailing zeros; empty for 0
    int pointPosition_ = 0;  // value = 0.digits_ × 10^pointPosition_
    void Normalize();
};

}  // namespace gridwright::engine
