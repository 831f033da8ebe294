// A number format broken into sections and tokens, ready to lay out values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gridwright::engine {

enum class TokenKind {
    Literal,            // text shown as it stands
    Digit,              // 0 # ?
    DecimalPoint,
    ThousandsSeparator, // a comma between integer digits: group by thousands
    FractionBar,        // the / of # ?/?
    FixedDenominator,   // the 16 of # ?/16, in `count`
    Percent,
    Exponent,           // E+ E- e+ e-
    TextValue,          // @
    General,            // G/標準, General
    // Date and time parts.
    Year,
    Month,
    Minute,
    Day,
    DayName,            // aaa aaaa
    Hour,
    Second,
    SecondFraction,     // the 0s after "s."
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds,
    AmPm,               // AM/PM, A/P, 午前/午後
    EraName,            // g gg ggg
    EraYear,            // e ee
};

enum class NumberPart { Integer, Fraction, Exponent, Numerator, Denominator };

struct FormatToken {
    TokenKind kind = TokenKind::Literal;
    std::string text;    // Literal: the text; AmPm: "AM"/"PM" as two texts joined by '/'
    std::string source;  // the characters of the pattern, for text sections
    int count = 1;       // run length of a date part; index of a digit within its part
    char placeholder = '0';
    NumberPart part = NumberPart::Integer;
    char exponentSign = '+';
};

struct SectionCondition {
    enum class Op { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Op op = Op::GreaterEqual;
    double operand = 0;

    bool Holds(double value) const;
    // True when every value meeting it is negative or zero, so the section writes no sign.
    bool ImpliesNotPositive() const;
};

// The digit layout of a number section.
struct NumberLayout {
    int integerDigits = 0;
    int fractionDigits = 0;
    int exponentDigits = 0;
    std::string fractionPlaceholders;  // one of 0 # ? per fraction digit
    int percentCount = 0;
    int scalingCommas = 0;
    bool grouping = false;
    bool scientific = false;
    bool engineering = false;  // exponent a multiple of the integer digit count (##0.0E+0)
    // A fraction (# ??/??): the integer digits are those before the numerator; without them
    // the whole value is one improper fraction.
    bool fraction = false;
    int numeratorDigits = 0;
    int denominatorDigits = 0;
    std::string denominatorPlaceholders;
    int fixedDenominator = 0;  // 0: the best denominator of at most `denominatorDigits` digits
};

struct FormatSection {
    std::vector<FormatToken> tokens;
    std::optional<std::int32_t> colour;  // the colour a tag ([Red], [赤]) gives the value shown
    std::optional<SectionCondition> condition;
    bool isDate = false;
    bool twelveHour = false;
    int secondDecimals = 0;
    NumberLayout number;
};

struct ParsedFormat {
    std::vector<FormatSection> numberSections;
    std::optional<FormatSection> textSection;
    bool hasConditions = false;
    bool empty = false;  // an empty pattern: the general format
};

}  // namespace gridwright::engine
