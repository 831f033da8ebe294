/*
 * Turns a magnitude into strings for its whole part, numerator and denominator, then walks the
 * section's tokens to write them into the placeholders. Split separates the whole part and either
 * uses the fixed denominator or has Approximate search for the closest one. All three strings and
 * hideFraction are settled before the first token is written, because a fraction that rounds up or
 * vanishes changes what the whole part shows. The sign stays out of the arithmetic and is written
 * first.
 */
#include "engine/format/fraction_renderer.h"

#include <cmath>
#include <cstdint>

#include "engine/format/digit_slots.h"

namespace gridwright::engine {

namespace {

// More denominator placeholders than this add nothing a sheet could show.
constexpr int kMaxDenominatorDigits = 5;
// From here on a double has no fractional part left to show.
constexpr double kWholeNumbersOnly = 1e15;

// In an improper fraction whole stays 0 and the numerator carries the entire value.
struct Fraction {
    std::int64_t whole = 0;
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// The closest fraction with a denominator of at most `maxDenominator`, the smallest such
// denominator on a tie.
void Approximate(double part, std::int64_t maxDenominator, Fraction& fraction) {
    // Larger than any possible error, since rounding to a whole number with d = 1 is off by at
    // most 0.5. The first pass therefore sets the fraction.
    double bestError = 2;
    for (std::int64_t d = 1; d <= maxDenominator; ++d) {
        // For a given denominator only the nearest numerator can win, so one candidate per d is
        // enough.
        const auto n = static_cast<std::int64_t>(std::llround(part * static_cast<double>(d)));
        const double error = std::fabs(part - static_cast<double>(n) / static_cast<double>(d));
        // The strict comparison keeps 0.5 at 1/2 when d later reaches 4 and offers 2/4, so the
        // result needs no reducing.
        if (error < bestError) {
            bestError = error;
            fraction.numerator = n;
            fraction.denominator = d;
        }
    }
}

Fraction Split(const NumberLayout& layout, double value) {
    Fraction fraction;
    const bool mixed = layout.integerDigits > 0;
    const double whole = mixed ? std::floor(value) : 0;
    const double part = value - whole;
    fraction.whole = static_cast<std::int64_t>(whole);
    if (layout.fixedDenominator > 0) {
        // The fraction is not reduced: 0.5 with a fixed denominator of 16 gives 8/16.
        fraction.denominator = layout.fixedDenominator;
        fraction.numerator = std::llround(part * static_cast<double>(layout.fixedDenominator));
    } else {
        std::int64_t maxDenominator = 1;
        // Two placeholders give 100 here and a limit of 99 below. The upper clamp bounds the
        // search loop in Approximate, and the lower one allows denominators up to 9 when the
        // layout counts no digits.
        for (int k = 0; k < std::min(std::max(layout.denominatorDigits, 1), kMaxDenominatorDigits); ++k) maxDenominator *= 10;
        Approximate(part, maxDenominator - 1, fraction);
    }
    // A fixed denominator gets here too: 0.99 in sixteenths is 15.84, which rounds to 16/16.
    if (mixed && fraction.numerator == fraction.denominator) {  // 0.999 to one digit: a whole 1
        ++fraction.whole;
        fraction.numerator = 0;
    }
    return fraction;
}

}  // namespace

std::string RenderFraction(const FormatSection& section, const DecimalNumber& magnitude, bool writeMinus,
                           std::string_view generalText) {
    const NumberLayout& layout = section.number;
    DecimalNumber scaled = magnitude;
    // Each percent sign multiplies by 100, before the value is split, so the fraction belongs to
    // the scaled number.
    scaled.Shift(2 * layout.percentCount);
    const bool mixed = layout.integerDigits > 0;
    std::string whole;
    std::string numerator;
    std::string denominator;
    bool hideFraction = false;
    if (scaled.ToDouble() >= kWholeNumbersOnly) {
        // This path takes the digits straight from the decimal, so a number too wide for a 64-bit
        // integer is still written in full.
        scaled.RoundToDecimals(0);
        (mixed ? whole : numerator) = scaled.IntegerDigits();
        denominator = "1";  // an improper fraction of a whole number: n/1, whatever the format
        hideFraction = mixed;
    } else {
        // For 2.75 under "# ?/?" this gives whole 2, numerator 3 and denominator 4.
        const Fraction fraction = Split(layout, scaled.ToDouble());
        // A mixed number without a fractional part shows blanks where the fraction would stand.
        hideFraction = mixed && fraction.numerator == 0;
        // A zero whole part is left empty beside a fraction, so 0.25 under "# ?/?" has no leading
        // 0. When the fraction is hidden as well, the "0" keeps the value from showing as blank.
        whole = fraction.whole == 0 ? (hideFraction ? "0" : "") : std::to_string(fraction.whole);
        numerator = std::to_string(fraction.numerator);
        denominator = std::to_string(fraction.denominator);
    }

    std::string out = writeMinus ? "-" : "";
    // The writer holds a reference to out, so its digits and the direct appends below land in one
    // string in token order.
    DigitSlots slots(out, false);
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Digit:
            if (token.part == NumberPart::Integer) {
                slots.Slot(whole, token.count, layout.integerDigits, token.placeholder);
            } else if (hideFraction) {
                // Only "?" holds its width when the fraction is hidden; "#" and "0" write nothing.
                if (token.placeholder == '?') out += ' ';
            } else if (token.part == NumberPart::Numerator) {
                slots.Slot(numerator, token.count, layout.numeratorDigits, token.placeholder);
            } else if (token.count < static_cast<int>(denominator.size())) {
                // Denominators stand left-aligned; the last slot takes any further digits.
                out += token.count + 1 == layout.denominatorDigits ? denominator.substr(static_cast<std::size_t>(token.count))
                                                                    : std::string(1, denominator[static_cast<std::size_t>(token.count)]);
            } else if (token.placeholder == '0' || token.placeholder == '?') {
                out += token.placeholder == '0' ? '0' : ' ';
            }
            break;
        case TokenKind::FractionBar:
            out += hideFraction ? " " : "/";
            break;
        case TokenKind::FixedDenominator:
            // A hidden fixed denominator leaves as many spaces as it has characters in the
            // pattern, two for "16".
            out += hideFraction ? std::string(token.source.size(), ' ') : denominator;
            break;
        case TokenKind::DecimalPoint:
            out += '.';
            break;
        case TokenKind::Percent:
            out += '%';
            break;
        case TokenKind::TextValue:
        case TokenKind::General:
            out += generalText;
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace gridwright::engine
