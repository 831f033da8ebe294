/*
 * Gives the raw tokens of one section their final roles. A single date token anywhere makes the
 * whole section a date section, in which number tokens turn into literals; otherwise the section
 * is laid out as a number, with a path of its own for fractions. Both paths change section.tokens,
 * and the number path also fills the counters in section.number while it numbers the digits of
 * each part.
 */
#include "engine/format/section_layout.h"

#include <algorithm>
#include <vector>

namespace gridwright::engine {

namespace {

// AM/PM marks, era tokens and elapsed times count as well, so a section holding just one of them
// is a date section.
bool IsDatePart(TokenKind kind) {
    switch (kind) {
    case TokenKind::Year:
    case TokenKind::Month:
    case TokenKind::Minute:
    case TokenKind::Day:
    case TokenKind::DayName:
    case TokenKind::Hour:
    case TokenKind::Second:
    case TokenKind::SecondFraction:
    case TokenKind::ElapsedHours:
    case TokenKind::ElapsedMinutes:
    case TokenKind::ElapsedSeconds:
    case TokenKind::AmPm:
    case TokenKind::EraName:
    case TokenKind::EraYear:
        return true;
    default:
        return false;
    }
}

// `source` is the token's spelling in the pattern, so a token without a role shows as it was
// typed.
void ToLiteral(FormatToken& token) {
    token.kind = TokenKind::Literal;
    token.text = token.source;
}

// "m" and "mm" are minutes right after an hour or right before a second (literals between).
void ResolveMinutes(std::vector<FormatToken>& tokens) {
    // Finds the nearest date part from token k in the direction of `step`, passing over literals
    // and other tokens, or null when there is none. The index is signed so that walking left past
    // 0 ends the loop.
    auto neighbour = [&](std::size_t k, int step) -> const FormatToken* {
        for (long j = static_cast<long>(k) + step; j >= 0 && j < static_cast<long>(tokens.size()); j += step) {
            if (IsDatePart(tokens[static_cast<std::size_t>(j)].kind)) return &tokens[static_cast<std::size_t>(j)];
        }
        return nullptr;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // Three or more letters stay a month, even beside an hour.
        if (tokens[k].kind != TokenKind::Month || tokens[k].count > 2) continue;
        const FormatToken* before = neighbour(k, -1);
        const FormatToken* after = neighbour(k, +1);
        const bool afterHour = before && (before->kind == TokenKind::Hour || before->kind == TokenKind::ElapsedHours);
        const bool beforeSecond = after && (after->kind == TokenKind::Second || after->kind == TokenKind::ElapsedSeconds);
        // In "yyyy/mm/dd hh:mm" the first "mm" lies between a year and a day and stays a month,
        // while the second follows an hour and becomes minutes.
        if (afterHour || beforeSecond) tokens[k].kind = TokenKind::Minute;
    }
}

// Rebuilds the token list, folding a point and its zeros after seconds into one token and joining
// literals that end up side by side.
void FinishDateSection(FormatSection& section) {
    auto& tokens = section.tokens;
    ResolveMinutes(tokens);
    std::vector<FormatToken> finished;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken token = tokens[k];
        // The point starts a second fraction only directly after seconds and directly before a
        // "0": the point and zeros of "ss.00" become one SecondFraction with count 2, while in
        // "ss.#" both print as typed.
        if (token.kind == TokenKind::DecimalPoint && !finished.empty() &&
            (finished.back().kind == TokenKind::Second || finished.back().kind == TokenKind::ElapsedSeconds) &&
            k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit && tokens[k + 1].placeholder == '0') {
            FormatToken fraction;
            fraction.kind = TokenKind::SecondFraction;
            fraction.source = token.source;
            fraction.count = 0;
            while (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit && tokens[k + 1].placeholder == '0') {
                // Moving k here consumes the zeros, so the outer loop goes on behind them.
                fraction.source += tokens[++k].source;
                ++fraction.count;
            }
            // The section keeps the largest count, capped at 3, while the token keeps its own:
            // "ss.0000" gives secondDecimals 3 and a count of 4.
            section.secondDecimals = std::max(section.secondDecimals, std::min(fraction.count, 3));
            finished.push_back(std::move(fraction));
            continue;
        }
        switch (token.kind) {
        case TokenKind::Digit:
        case TokenKind::DecimalPoint:
        case TokenKind::ThousandsSeparator:
        case TokenKind::Percent:
        case TokenKind::Exponent:
        case TokenKind::FractionBar:
        case TokenKind::FixedDenominator:
            ToLiteral(token);
            break;
        case TokenKind::AmPm:
            section.twelveHour = true;
            break;
        default:
            break;
        }
        // `text` and `source` grow together, so the joined literal still knows its full spelling
        // in the pattern.
        if (token.kind == TokenKind::Literal && !finished.empty() && finished.back().kind == TokenKind::Literal) {
            finished.back().text += token.text;
            finished.back().source += token.source;
        } else {
            finished.push_back(std::move(token));
        }
    }
    tokens = std::move(finished);
}

// Marks the numerator (the digits right before the bar) and the denominator (right after it).
void FinishFraction(FormatSection& section, std::size_t bar) {
    auto& tokens = section.tokens;
    NumberLayout& layout = section.number;
    layout.fraction = true;
    std::size_t first = bar;
    while (first > 0 && tokens[first - 1].kind == TokenKind::Digit) --first;
    for (std::size_t k = first; k < bar; ++k) {
        tokens[k].part = NumberPart::Numerator;
        // From here on a digit's `count` is its position within its part, from 0 at the left.
        tokens[k].count = layout.numeratorDigits++;
    }
    std::size_t k = bar + 1;
    // A fixed denominator keeps the placeholder loop below from running. Either way k ends on the
    // first token behind the denominator, which bounds the range the last loop skips.
    if (k < tokens.size() && tokens[k].kind == TokenKind::FixedDenominator) {
        layout.fixedDenominator = tokens[k].count;
        ++k;
    }
    for (; layout.fixedDenominator == 0 && k < tokens.size() && tokens[k].kind == TokenKind::Digit; ++k) {
        tokens[k].part = NumberPart::Denominator;
        tokens[k].count = layout.denominatorDigits++;
        layout.denominatorPlaceholders += tokens[k].placeholder;
    }
    // With neither digits nor a fixed number after the bar, the denominator gets one "?"
    // placeholder while denominatorDigits stays 0.
    if (layout.fixedDenominator == 0 && layout.denominatorDigits == 0) layout.denominatorPlaceholders = "?";
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        if (j >= first && j < k) continue;
        FormatToken& token = tokens[j];
        // Digits left of the numerator are the integer part; digits behind the denominator,
        // further bars and commas print as typed.
        if (token.kind == TokenKind::Digit && j < first) {
            token.part = NumberPart::Integer;
            token.count = layout.integerDigits++;
        } else if (token.kind == TokenKind::Digit || token.kind == TokenKind::FractionBar ||
                   token.kind == TokenKind::FixedDenominator || token.kind == TokenKind::ThousandsSeparator) {
            ToLiteral(token);
        } else if (token.kind == TokenKind::Percent) {
            ++layout.percentCount;
        }
    }
}

void FinishNumberSection(FormatSection& section) {
    auto& tokens = section.tokens;
    // The first bar decides: the whole section is then laid out as a fraction, and nothing below
    // runs.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == TokenKind::FractionBar) return FinishFraction(section, k);
    }
    NumberLayout& layout = section.number;
    // The part the walk is in: it moves to Fraction at the first point and to Exponent at the
    // first exponent, and a digit takes the part current when it is met.
    NumberPart part = NumberPart::Integer;
    bool seenPoint = false;
    // Where each part's last digit sits, to tell grouping commas from scaling ones.
    std::vector<std::size_t> lastDigitOfPart(3, tokens.size());
    // tokens.size() marks a part without digits. The part's numeric value is the index, so
    // Integer, Fraction and Exponent must stay below 3.
    std::vector<std::size_t> firstDigitOfPart(3, tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken& token = tokens[k];
        switch (token.kind) {
        case TokenKind::DecimalPoint:
            // A second point, or one behind the exponent, has no role and prints as typed.
            if (seenPoint || part == NumberPart::Exponent) {
                ToLiteral(token);
            } else {
                seenPoint = true;
                part = NumberPart::Fraction;
            }
            break;
        case TokenKind::Exponent:
            if (layout.scientific) {
                ToLiteral(token);
            } else {
                layout.scientific = true;
                part = NumberPart::Exponent;
            }
            break;
        case TokenKind::Digit: {
            token.part = part;
            const auto p = static_cast<std::size_t>(part);
            if (firstDigitOfPart[p] == tokens.size()) firstDigitOfPart[p] = k;
            lastDigitOfPart[p] = k;
            if (part == NumberPart::Integer) {
                token.count = layout.integerDigits++;
                // A "#" or "?" among the integer digits makes the section just a candidate; the
                // test after the loop decides.
                if (token.placeholder != '0') layout.engineering = true;
            } else if (part == NumberPart::Fraction) {
                token.count = layout.fractionDigits++;
                layout.fractionPlaceholders += token.placeholder;
            } else {
                token.count = layout.exponentDigits++;
            }
            break;
        }
        case TokenKind::Percent:
            ++layout.percentCount;
            break;
        default:
            break;
        }
    }
    // "##0.0E+0" is engineering, having an exponent and three integer digits with a "#" among
    // them; "#E+0" is not, having one digit.
    layout.engineering = layout.engineering && layout.scientific && layout.integerDigits > 1;
    // Second pass: the part of each comma is known now.
    part = NumberPart::Integer;
    seenPoint = false;
    bool scientificSeen = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken& token = tokens[k];
        // Points and exponents the first pass made literals no longer match, so both passes change
        // part at the same tokens.
        if (token.kind == TokenKind::DecimalPoint && !seenPoint && !scientificSeen) {
            seenPoint = true;
            part = NumberPart::Fraction;
        }
        if (token.kind == TokenKind::Exponent && !scientificSeen) {
            scientificSeen = true;
            part = NumberPart::Exponent;
        }
        if (token.kind != TokenKind::ThousandsSeparator) continue;
        const auto p = static_cast<std::size_t>(part);
        // An empty part holds tokens.size() in both lists: that makes this test false by itself,
        // but the next one needs the explicit check.
        const bool digitBefore = firstDigitOfPart[p] < k;
        const bool digitAfter = lastDigitOfPart[p] != tokens.size() && lastDigitOfPart[p] > k;
        // In "#,##0" the comma has integer digits on both sides, so it turns on grouping and keeps
        // its kind.
        if (part == NumberPart::Integer && digitBefore && digitAfter) {
            layout.grouping = true;
        } else if (part != NumberPart::Exponent && digitBefore && !digitAfter) {
            // A comma behind the last digit of its part scales: "0.0,," counts two. The token is
            // emptied rather than erased, because erasing would shift the digit positions saved
            // above.
            ++layout.scalingCommas;
            token.kind = TokenKind::Literal;
            token.text.clear();
        } else {
            ToLiteral(token);
        }
    }
}


}  // namespace

void FinishSection(FormatSection& section) {
    for (const FormatToken& token : section.tokens) {
        if (IsDatePart(token.kind)) section.isDate = true;
    }
    if (section.isDate) {
        FinishDateSection(section);
    } else {
        FinishNumberSection(section);
    }
}

}  // namespace gridwright::engine
