/*
 * Lays out a decimal magnitude by scaling it, rounding it, splitting it into digit strings and
 * then writing those through the section's tokens in order. RenderNumber hands fraction layouts to
 * RenderFraction and lets Scientific pick the exponent. Rounding is finished before any token is
 * written, because a carry can add an integer digit or raise the exponent. The value carries no
 * sign; the caller asks for a minus through writeMinus.
 */
#include "engine/format/number_renderer.h"

#include <string>

#include "engine/format/digit_slots.h"
#include "engine/format/fraction_renderer.h"

namespace gridwright::engine {

namespace {

// Rounds toward negative infinity, where plain division truncates toward zero: FloorDiv(-1, 3) is
// -1, not 0. The divisor must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Chooses the exponent and leaves the mantissa in `value`, rounded to the shown decimals.
int Scientific(const NumberLayout& layout, DecimalNumber& value) {
    // Zero has no leading digit to place, so its exponent is fixed at 0.
    if (value.IsZero()) return 0;
    const int digits = layout.integerDigits;
    const int magnitude = value.PointPosition();
    // For 12345 the point position is 5. One integer digit gives exponent 4 and mantissa 1.2345;
    // an engineering layout with three gives FloorDiv(4, 3) * 3 = 3 and mantissa 12.345.
    int exponent = layout.engineering ? FloorDiv(magnitude - 1, digits) * digits : magnitude - digits;
    value.Shift(-exponent);
    value.RoundToDecimals(layout.fractionDigits);
    if (value.PointPosition() > digits) {  // rounding carried into a new digit: 9.99 → 10.0
        // In an engineering layout with three integer digits, 999.96 rounds to 1000.0 at one
        // decimal and becomes 1.0 with the exponent raised by 3. After such a carry the mantissa
        // is a power of ten, so no second rounding is needed.
        const int step = layout.engineering ? digits : 1;
        value.Shift(-step);
        exponent += step;
    }
    return exponent;
}

// Trailing zeros under "#" vanish and under "?" turn into spaces, up to the last "0".
int SignificantFractionDigits(const std::string& digits, const std::string& placeholders) {
    int shown = static_cast<int>(digits.size());
    // For digits "50" under "0#" the final 0 is dropped and the 5 ends the loop, giving 1. The
    // placeholders are indexed by digit position, so there must be one for each digit.
    while (shown > 0 && placeholders[static_cast<std::size_t>(shown - 1)] != '0' &&
           digits[static_cast<std::size_t>(shown - 1)] == '0') {
        --shown;
    }
    return shown;
}

}  // namespace

std::string RenderNumber(const FormatSection& section, DecimalNumber value, bool writeMinus,
                         std::string_view generalText) {
    const NumberLayout& layout = section.number;
    if (layout.fraction) return RenderFraction(section, value, writeMinus, generalText);
    // Scaling has to come before rounding: 0.256 with one percent sign and no decimals becomes
    // 25.6 and then 26. Each scaling comma divides by 1000.
    value.Shift(2 * layout.percentCount - 3 * layout.scalingCommas);
    int exponent = 0;
    if (layout.scientific) {
        exponent = Scientific(layout, value);
    } else {
        value.RoundToDecimals(layout.fractionDigits);
    }
    const std::string integerDigits = value.IntegerDigits();
    const std::string fractionDigits = value.FractionDigits(layout.fractionDigits);
    const int shownFraction = SignificantFractionDigits(fractionDigits, layout.fractionPlaceholders);
    // Only the size of the exponent is kept here; its sign is written with the Exponent token.
    const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);

    std::string out = writeMinus ? "-" : "";
    // Both writers append to the same string, but only this one may group, so exponent digits
    // never get commas.
    DigitSlots integerWriter(out, layout.grouping);
    DigitSlots plainWriter(out, false);
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Digit:
            if (token.part == NumberPart::Integer) {
                integerWriter.Slot(integerDigits, token.count, layout.integerDigits, token.placeholder);
            } else if (token.part == NumberPart::Exponent) {
                plainWriter.Slot(exponentDigits, token.count, layout.exponentDigits, token.placeholder);
            } else if (token.count < shownFraction) {
                out += fractionDigits[static_cast<std::size_t>(token.count)];
            } else if (token.placeholder == '0') {
                out += '0';
            } else if (token.placeholder == '?') {
                // Under "0.0?" the value 2.5 keeps a trailing space in place of its second
                // decimal.
                out += ' ';
            }
            break;
        case TokenKind::DecimalPoint:
            // Without integer placeholders the integer digits still show, before the point.
            if (layout.integerDigits == 0) {
                // Under ".00" the value 12.5 gives "12.50", while 0.5 gives ".50" because its
                // integer digits are empty.
                for (std::size_t k = 0; k < integerDigits.size(); ++k) {
                    integerWriter.Digit(integerDigits[k], static_cast<long>(integerDigits.size() - 1 - k));
                }
            }
            out += '.';
            break;
        case TokenKind::Exponent:
            out += token.text;
            // A negative exponent shows its minus whichever sign the pattern has; the pattern's
            // sign only decides whether a positive one gets a plus.
            if (exponent < 0) {
                out += '-';
            } else if (token.exponentSign == '+') {
                out += '+';
            }
            // Without exponent placeholders no Digit token follows to write the exponent, so it is
            // written here in full.
            if (layout.exponentDigits == 0) out += exponentDigits;
            break;
        case TokenKind::Percent:
            out += '%';
            break;
        case TokenKind::TextValue:
        case TokenKind::General:
            out += generalText;
            break;
        default:  // a grouping comma writes nothing where it stands
            break;
        }
    }
    return out;
}

}  // namespace gridwright::engine
