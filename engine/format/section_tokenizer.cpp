/*
 * Reads the text of one section from left to right and turns it into tokens. Run repeats Step
 * until the cursor i_ reaches the end, and a Step consumes at least one byte, itself or through
 * Bracket and FractionBar. Flags for the digits and points already passed let later characters
 * such as "/" and "E+" be read by context. A locale tag can name a system pattern, which Run then
 * tokenizes in place of the section.
 */
#include "engine/format/colour_tag.h"
#include "engine/format/section_tokenizer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/format/pattern_text.h"

namespace gridwright::engine {

namespace {

// Works on a view, so the text must outlive the object. Run moves section_ out, so each object
// serves one run.
class SectionTokenizer {
public:
    explicit SectionTokenizer(std::string_view text) : text_(text) {}

    FormatSection Run() {
        while (i_ < text_.size()) Step();
        // The whole section has been read by now, so a condition on either side of the locale tag
        // is carried over. The system patterns hold no locale tag themselves, so the nested run
        // goes no deeper.
        if (!systemPattern_.empty()) {
            // The system's own format replaces whatever the section spells out.
            FormatSection system = SectionTokenizer(systemPattern_).Run();
            system.condition = section_.condition;
            return system;
        }
        return std::move(section_);
    }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    // Set by a digit placeholder; "E+" and "E-" are read as an exponent only after one.
    bool seenDigit_ = false;
    // Set by a point; from then on "/" is no longer a fraction bar.
    bool seenPoint_ = false;
    // Empty unless a locale tag chose a system format. It views string literals, so it stays valid
    // for the whole run.
    std::string_view systemPattern_;

    // The locales F800 and F400 stand for the system's long date and time formats, which on a
    // Japanese system are these.
    void SystemFormat(std::string_view locale) {
        // A prefix test in either case, so a longer locale that begins this way matches too.
        if (StartsWithCaseless(locale, "f800")) systemPattern_ = "yyyy\"年\"m\"月\"d\"日\"";
        if (StartsWithCaseless(locale, "f400")) systemPattern_ = "h:mm:ss";
    }
    FormatSection section_;

    // Neighbouring literals merge into one token, with `text` as what is shown and `source` as the
    // spelling: a quoted "a" followed by \b gives the text ab.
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

    // Cuts the token's source at the cursor and then moves the cursor past it, so callers must not
    // advance i_ again. `count` holds a run's length, or the value of a fixed denominator.
    void Add(TokenKind kind, std::size_t length, int count = 1) {
        FormatToken token;
        token.kind = kind;
        token.source = std::string(text_.substr(i_, length));
        token.count = count;
        section_.tokens.push_back(std::move(token));
        i_ += length;
    }

    void AddRun(TokenKind kind) {
        const std::size_t length = LetterRunLength(text_, i_);
        Add(kind, length, static_cast<int>(length));
    }

    void Step() {
        const std::string_view rest = text_.substr(i_);
        const char c = text_[i_];
        switch (c) {
        case '"': {
            // An unclosed quote runs to the end of the text. `end` is then the text's size, and
            // the min keeps end + 1 from passing it.
            const std::size_t close = text_.find('"', i_ + 1);
            const std::size_t end = close == std::string_view::npos ? text_.size() : close;
            AddLiteral(text_.substr(i_ + 1, end - i_ - 1), text_.substr(i_, std::min(end + 1, text_.size()) - i_));
            i_ = std::min(end + 1, text_.size());
            return;
        }
        case '\\':
        case '_':
        case '*': {
            // A lone mark at the very end has no character to act on and leaves no token.
            if (i_ + 1 >= text_.size()) {
                ++i_;
                return;
            }
            // Takes a whole UTF-8 character, so the cursor never lands inside one. After "*"
            // neither the mark nor the character leaves a token.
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
            // On true the bar is already consumed; on false "/" goes on to become a literal.
            if (FractionBar()) return;
            break;
        default:
            break;
        }
        const char letter = LowerAscii(c);
        // Must come before the letter switch, where "e" is an era year: "0E+00" holds an exponent,
        // while "ge" has no digit before its "e" and stays an era.
        if (letter == 'e' && seenDigit_ && rest.size() > 1 && (rest[1] == '+' || rest[1] == '-')) {
            const char sign = rest[1];
            Add(TokenKind::Exponent, 2);
            section_.tokens.back().text = std::string(1, c);
            section_.tokens.back().exponentSign = sign;
            return;
        }
        // Whole words are tried before single letters; otherwise the "G" here would be taken for
        // an era name.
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
            // Keeps the case of both letters as typed, unlike AM/PM, which is stored in capitals.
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
            // One or two letters are plain literals; a weekday name needs at least "aaa".
            if (LetterRunLength(text_, i_) >= 3) return AddRun(TokenKind::DayName);
            break;
        default:
            break;
        }
        // Whatever has no meaning prints as itself, one whole UTF-8 character at a time.
        const std::size_t length = CodePointLength(text_, i_);
        AddLiteral(text_.substr(i_, length), text_.substr(i_, length));
        i_ += length;
    }

    // A "/" right after digit placeholders, outside decimals, is a fraction bar; digits written
    // after it fix the denominator.
    bool FractionBar() {
        const auto& tokens = section_.tokens;
        // The digit must be the token directly before, so the slash in "d/m" stays a literal.
        if (tokens.empty() || tokens.back().kind != TokenKind::Digit || seenPoint_) return false;
        Add(TokenKind::FractionBar, 1);
        std::size_t end = i_;
        while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
        // "# ?/16" gets a FixedDenominator with count 16. Digits that start with 0 are left for
        // Step, which reads them one by one.
        if (end > i_ && text_[i_] != '0') {
            int denominator = 0;
            // At most six digits enter the value, which keeps it within an int; the token's source
            // still covers them all.
            for (std::size_t k = i_; k < end && k < i_ + 6; ++k) denominator = denominator * 10 + (text_[k] - '0');
            Add(TokenKind::FixedDenominator, end - i_, denominator);
        }
        return true;
    }

    void Bracket() {
        const std::size_t close = text_.find(']', i_ + 1);
        // Without a closing bracket the rest of the section is literal text, the "[" included.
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
            const std::size_t dash = content.find('-');
            // In "$¥-411" the dash is at byte 3, so two bytes from 1 on give "¥". Without a dash,
            // npos takes all that follows the "$"; "$-411" has an empty currency and adds no
            // literal.
            const std::string_view currency = content.substr(1, dash == std::string_view::npos ? dash : dash - 1);
            if (!currency.empty()) AddLiteral(currency, text_.substr(i_, length));
            if (dash != std::string_view::npos) SystemFormat(content.substr(dash + 1));
            i_ += length;
            return;
        }
        if (!content.empty() && (content[0] == '<' || content[0] == '>' || content[0] == '=')) {
            Condition(content);
            i_ += length;
            return;
        }
        if (!content.empty() && LetterRunLength(content, 0) == content.size()) {
            const char letter = LowerAscii(content[0]);
            const int count = static_cast<int>(content.size());
            if (letter == 'h' || letter == 'm' || letter == 's') {
                // "[hh]" becomes ElapsedHours with count 2. Add already moves past the whole
                // bracket, hence the return before the shared advance below.
                Add(letter == 'h' ? TokenKind::ElapsedHours : letter == 'm' ? TokenKind::ElapsedMinutes : TokenKind::ElapsedSeconds,
                    length, count);
                return;
            }
        }
        // A colour, [DBNum1] or another tag with no effect on the text.
        if (const std::optional<std::int32_t> colour = ColourOfTag(content)) section_.colour = colour;
        i_ += length;
    }

    // Stores ">=100" as GreaterEqual with 100. An operand that is not a number from start to end
    // leaves section_.condition as it was.
    void Condition(std::string_view content) {
        using Op = SectionCondition::Op;
        struct OpText {
            std::string_view text;
            Op op;
        };
        // Two-character operators come first, since "<" would otherwise match "<=5" and leave "=5"
        // as the operand.
        static constexpr OpText kOps[] = {{"<>", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
                                          {"<", Op::Less},      {">", Op::Greater},    {"=", Op::Equal}};
        for (const OpText& candidate : kOps) {
            if (!content.starts_with(candidate.text)) continue;
            // strtod needs a terminated string, which a view into the pattern is not.
            const std::string operand(content.substr(candidate.text.size()));
            char* end = nullptr;
            const double value = std::strtod(operand.c_str(), &end);
            if (end == operand.c_str() || *end != '\0') return;
            section_.condition = SectionCondition{candidate.op, value};
            return;
        }
    }
};

}  // namespace

FormatSection TokenizeSection(std::string_view text) { return SectionTokenizer(text).Run(); }

}  // namespace gridwright::engine
