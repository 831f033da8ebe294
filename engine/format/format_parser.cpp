#include "engine/format/format_parser.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace gridwright::engine {

namespace {

constexpr std::size_t kMaxSections = 4;

// Byte length of the UTF-8 sequence starting at text[i], never running past the end.
std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = text.size() - i;
    return length;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (Lower(text[k]) != prefix[k]) return false;
    }
    return true;
}

std::size_t RunLength(std::string_view text, std::size_t i) {
    const char letter = Lower(text[i]);
    std::size_t end = i;
    while (end < text.size() && Lower(text[end]) == letter) ++end;
    return end - i;
}

// Splits at ";" outside quotes, brackets and the character after "\", "_" and "*".
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t close = pattern.find('"', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close + 1;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close + 1;
        } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < pattern.size()) {
            i += 1 + CodePointLength(pattern, i + 1);
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = ++i;
            if (sections.size() == kMaxSections) return sections;
        } else {
            ++i;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

class SectionTokenizer {
public:
    explicit SectionTokenizer(std::string_view text) : text_(text) {}

    FormatSection Run() {
        while (i_ < text_.size()) Step();
        return std::move(section_);
    }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    bool seenDigit_ = false;
    bool seenPoint_ = false;
    FormatSection section_;

    void AddLiteral(std::string_view literal, std::string_view source) {
        auto& tokens = section_.tokens;
        if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
            tokens.back().text += literal;
            tokens.back().source += source;
            return;
        }
        FormatToken token;
        token.kind = TokenKind::Literal;
        token.text = std::string(literal);
        token.source = std::string(source);
        tokens.push_back(std::move(token));
    }

    void Add(TokenKind kind, std::size_t length, int count = 1) {
        FormatToken token;
        token.kind = kind;
        token.source = std::string(text_.substr(i_, length));
        token.count = count;
        section_.tokens.push_back(std::move(token));
        i_ += length;
    }

    void AddRun(TokenKind kind) {
        const std::size_t length = RunLength(text_, i_);
        Add(kind, length, static_cast<int>(length));
    }

    void Step() {
        const std::string_view rest = text_.substr(i_);
        const char c = text_[i_];
        switch (c) {
        case '"': {
            const std::size_t close = text_.find('"', i_ + 1);
            const std::size_t end = close == std::string_view::npos ? text_.size() : close;
            AddLiteral(text_.substr(i_ + 1, end - i_ - 1), text_.substr(i_, std::min(end + 1, text_.size()) - i_));
            i_ = std::min(end + 1, text_.size());
            return;
        }
        case '\\':
        case '_':
        case '*': {
            if (i_ + 1 >= text_.size()) {
                ++i_;
                return;
            }
            const std::size_t length = CodePointLength(text_, i_ + 1);
            const std::string_view next = text_.substr(i_ + 1, length);
            const std::string_view source = text_.substr(i_, 1 + length);
            if (c == '\\') AddLiteral(next, source);
            if (c == '_') AddLiteral(" ", source);  // the width of `next`, in plain text a space
            i_ += 1 + length;
            return;
        }
        case '[':
            Bracket();
            return;
        case '@':
            Add(TokenKind::TextValue, 1);
            return;
        case '0':
        case '#':
        case '?':
            seenDigit_ = true;
            Add(TokenKind::Digit, 1);
            section_.tokens.back().placeholder = c;
            return;
        case '.':
            seenPoint_ = true;
            Add(TokenKind::DecimalPoint, 1);
            return;
        case ',':
            Add(TokenKind::ThousandsSeparator, 1);  // resolved once the digits are known
            return;
        case '%':
            Add(TokenKind::Percent, 1);
            return;
        case '/':
            if (FractionBar()) return;
            break;
        default:
            break;
        }
        const char letter = Lower(c);
        if (letter == 'e' && seenDigit_ && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            const char sign = rest[1];
            Add(TokenKind::Exponent, 2);
            section_.tokens.back().text = std::string(1, c);
            section_.tokens.back().exponentSign = sign;
            return;
        }
        if (StartsWithCaseless(rest, "general")) return Add(TokenKind::General, 7);
        if (constexpr std::string_view kLocalGeneral = "G/標準"; rest.starts_with(kLocalGeneral)) {
            return Add(TokenKind::General, kLocalGeneral.size());
        }
        if (StartsWithCaseless(rest, "am/pm")) {
            Add(TokenKind::AmPm, 5);
            section_.tokens.back().text = "AM/PM";
            return;
        }
        if (StartsWithCaseless(rest, "a/p")) {
            Add(TokenKind::AmPm, 3);
            section_.tokens.back().text = std::string{rest[0], '/', rest[2]};
            return;
        }
        if (constexpr std::string_view kJapaneseAmPm = "午前/午後"; rest.starts_with(kJapaneseAmPm)) {
            Add(TokenKind::AmPm, kJapaneseAmPm.size());
            section_.tokens.back().text = std::string(kJapaneseAmPm);
            return;
        }
        switch (letter) {
        case 'y': return AddRun(TokenKind::Year);
        case 'm': return AddRun(TokenKind::Month);
        case 'd': return AddRun(TokenKind::Day);
        case 'h': return AddRun(TokenKind::Hour);
        case 's': return AddRun(TokenKind::Second);
        case 'g': return AddRun(TokenKind::EraName);
        case 'e': return AddRun(TokenKind::EraYear);
        case 'a':
            if (RunLength(text_, i_) >= 3) return AddRun(TokenKind::DayName);
            break;
        default:
            break;
        }
        const std::size_t length = CodePointLength(text_, i_);
        AddLiteral(text_.substr(i_, length), text_.substr(i_, length));
        i_ += length;
    }

    // A "/" right after digit placeholders, outside decimals, is a fraction bar; digits written
    // after it fix the denominator.
    bool FractionBar() {
        const auto& tokens = section_.tokens;
        if (tokens.empty() || tokens.back().kind != TokenKind::Digit || seenPoint_) return false;
        Add(TokenKind::FractionBar, 1);
        std::size_t end = i_;
        while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
        if (end > i_ && text_[i_] != '0') {
            int denominator = 0;
            for (std::size_t k = i_; k < end && k < i_ + 6; ++k) denominator = denominator * 10 + (text_[k] - '0');
            Add(TokenKind::FixedDenominator, end - i_, denominator);
        }
        return true;
    }

    void Bracket() {
        const std::size_t close = text_.find(']', i_ + 1);
        if (close == std::string_view::npos) {
            const std::string_view rest = text_.substr(i_);
            AddLiteral(rest, rest);
            i_ = text_.size();
            return;
        }
        const std::string_view content = text_.substr(i_ + 1, close - i_ - 1);
        const std::size_t length = close - i_ + 1;
        if (!content.empty() && content[0] == '$') {
            // [$¥-411]: a currency text and a locale; the locale is Japanese throughout.
            const std::string_view currency = content.substr(1, content.find('-') == std::string_view::npos
                                                                    ? std::string_view::npos
                                                                    : content.find('-') - 1);
            if (!currency.empty()) AddLiteral(currency, text_.substr(i_, length));
            i_ += length;
            return;
        }
        if (!content.empty() && (content[0] == '<' || content[0] == '>' || content[0] == '=')) {
            Condition(content);
            i_ += length;
            return;
        }
        if (!content.empty() && RunLength(content, 0) == content.size()) {
            const char letter = Lower(content[0]);
            const int count = static_cast<int>(content.size());
            if (letter == 'h' || letter == 'm' || letter == 's') {
                Add(letter == 'h' ? TokenKind::ElapsedHours : letter == 'm' ? TokenKind::ElapsedMinutes : TokenKind::ElapsedSeconds,
                    length, count);
                return;
            }
        }
        i_ += length;  // a colour, [DBNum1] or another tag with no effect on the text
    }

    void Condition(std::string_view content) {
        using Op = SectionCondition::Op;
        struct OpText {
            std::string_view text;
            Op op;
        };
        static constexpr OpText kOps[] = {{"<>", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
                                          {"<", Op::Less},      {">", Op::Greater},    {"=", Op::Equal}};
        for (const OpText& candidate : kOps) {
            if (!content.starts_with(candidate.text)) continue;
            const std::string operand(content.substr(candidate.text.size()));
            char* end = nullptr;
            const double value = std::strtod(operand.c_str(), &end);
            if (end == operand.c_str() || *end != '\0') return;
            section_.condition = SectionCondition{candidate.op, value};
            return;
        }
    }
};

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

void ToLiteral(FormatToken& token) {
    token.kind = TokenKind::Literal;
    token.text = token.source;
}

// "m" and "mm" are minutes right after an hour or right before a second (literals between).
void ResolveMinutes(std::vector<FormatToken>& tokens) {
    auto neighbour = [&](std::size_t k, int step) -> const FormatToken* {
        for (long j = static_cast<long>(k) + step; j >= 0 && j < static_cast<long>(tokens.size()); j += step) {
            if (IsDatePart(tokens[static_cast<std::size_t>(j)].kind)) return &tokens[static_cast<std::size_t>(j)];
        }
        return nullptr;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Month || tokens[k].count > 2) continue;
        const FormatToken* before = neighbour(k, -1);
        const FormatToken* after = neighbour(k, +1);
        const bool afterHour = before && (before->kind == TokenKind::Hour || before->kind == TokenKind::ElapsedHours);
        const bool beforeSecond = after && (after->kind == TokenKind::Second || after->kind == TokenKind::ElapsedSeconds);
        if (afterHour || beforeSecond) tokens[k].kind = TokenKind::Minute;
    }
}

void FinishDateSection(FormatSection& section) {
    auto& tokens = section.tokens;
    ResolveMinutes(tokens);
    std::vector<FormatToken> finished;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken token = tokens[k];
        if (token.kind == TokenKind::DecimalPoint && !finished.empty() &&
            (finished.back().kind == TokenKind::Second || finished.back().kind == TokenKind::ElapsedSeconds) &&
            k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit && tokens[k + 1].placeholder == '0') {
            FormatToken fraction;
            fraction.kind = TokenKind::SecondFraction;
            fraction.source = token.source;
            fraction.count = 0;
            while (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Digit && tokens[k + 1].placeholder == '0') {
                fraction.source += tokens[++k].source;
                ++fraction.count;
            }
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
        tokens[k].count = layout.numeratorDigits++;
    }
    std::size_t k = bar + 1;
    if (k < tokens.size() && tokens[k].kind == TokenKind::FixedDenominator) {
        layout.fixedDenominator = tokens[k].count;
        ++k;
    }
    for (; layout.fixedDenominator == 0 && k < tokens.size() && tokens[k].kind == TokenKind::Digit; ++k) {
        tokens[k].part = NumberPart::Denominator;
        tokens[k].count = layout.denominatorDigits++;
        layout.denominatorPlaceholders += tokens[k].placeholder;
    }
    if (layout.fixedDenominator == 0 && layout.denominatorDigits == 0) layout.denominatorPlaceholders = "?";
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        if (j >= first && j < k) continue;
        FormatToken& token = tokens[j];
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
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == TokenKind::FractionBar) return FinishFraction(section, k);
    }
    NumberLayout& layout = section.number;
    NumberPart part = NumberPart::Integer;
    bool seenPoint = false;
    // Where each part's last digit sits, to tell grouping commas from scaling ones.
    std::vector<std::size_t> lastDigitOfPart(3, tokens.size());
    std::vector<std::size_t> firstDigitOfPart(3, tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken& token = tokens[k];
        switch (token.kind) {
        case TokenKind::DecimalPoint:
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
    layout.engineering = layout.engineering && layout.scientific && layout.integerDigits > 1;
    // Second pass: the part of each comma is known now.
    part = NumberPart::Integer;
    seenPoint = false;
    bool scientificSeen = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        FormatToken& token = tokens[k];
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
        const bool digitBefore = firstDigitOfPart[p] < k;
        const bool digitAfter = lastDigitOfPart[p] != tokens.size() && lastDigitOfPart[p] > k;
        if (part == NumberPart::Integer && digitBefore && digitAfter) {
            layout.grouping = true;
        } else if (part != NumberPart::Exponent && digitBefore && !digitAfter) {
            ++layout.scalingCommas;
            token.kind = TokenKind::Literal;
            token.text.clear();
        } else {
            ToLiteral(token);
        }
    }
}

FormatSection ParseSection(std::string_view text) {
    FormatSection section = SectionTokenizer(text).Run();
    for (const FormatToken& token : section.tokens) {
        if (IsDatePart(token.kind)) section.isDate = true;
    }
    if (section.isDate) {
        FinishDateSection(section);
    } else {
        FinishNumberSection(section);
    }
    return section;
}

bool HasTextValue(const FormatSection& section) {
    for (const FormatToken& token : section.tokens) {
        if (token.kind == TokenKind::TextValue) return true;
    }
    return false;
}

}  // namespace

bool SectionCondition::Holds(double value) const {
    switch (op) {
    case Op::Less: return value < operand;
    case Op::LessEqual: return value <= operand;
    case Op::Greater: return value > operand;
    case Op::GreaterEqual: return value >= operand;
    case Op::Equal: return value == operand;
    case Op::NotEqual: return value != operand;
    }
    return false;
}

bool SectionCondition::ImpliesNotPositive() const {
    switch (op) {
    case Op::Less:
    case Op::LessEqual:
    case Op::Equal:
        return operand <= 0;
    default:
        return false;
    }
}

ParsedFormat ParseFormat(std::string_view pattern) {
    ParsedFormat parsed;
    if (pattern.empty()) {
        parsed.empty = true;
        return parsed;
    }
    const std::vector<std::string_view> texts = SplitSections(pattern);
    for (std::string_view text : texts) parsed.numberSections.push_back(ParseSection(text));
    const bool lastIsText = parsed.numberSections.size() == kMaxSections || HasTextValue(parsed.numberSections.back());
    if (lastIsText) {
        parsed.textSection = std::move(parsed.numberSections.back());
        parsed.numberSections.pop_back();
    }
    for (const FormatSection& section : parsed.numberSections) {
        if (section.condition) parsed.hasConditions = true;
    }
    return parsed;
}

}  // namespace gridwright::engine
