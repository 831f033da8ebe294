/*
 * Classifies a cell's text by trying it as a number, then as a date and/or time, and leaves it as
 * text when neither fits. ReadMoment and ReadTime consume one FieldReader in turn, each going on
 * where the last read stopped, and the whole text must be used up. Numbers and moments both end
 * with number, negative and magnitude filled, so later steps can treat a moment as its serial.
 */
#include "engine/format/format_value.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/format/calendar.h"

namespace gridwright::engine {

namespace {

class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // Moves the cursor only on success. Reading stops at maxDigits, so "123" with a maximum of 2
    // gives 12 and leaves the 3 for the next check to reject. The callers ask for at most four
    // digits, which keeps the int far from overflow.
    std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t length = 0;
        int value = 0;
        while (i_ + length < text_.size() && length < maxDigits && text_[i_ + length] >= '0' && text_[i_ + length] <= '9') {
            value = value * 10 + (text_[i_ + length] - '0');
            ++length;
        }
        if (length < minDigits) return std::nullopt;
        i_ += length;
        return value;
    }
    bool Take(char c) {
        if (i_ < text_.size() && text_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return i_ == text_.size(); }
    bool Peek(char c) const { return i_ < text_.size() && text_[i_] == c; }

private:
    std::string_view text_;
    std::size_t i_ = 0;
};

bool ReadTime(FieldReader& reader, FormatValue& value) {
    const auto hour = reader.Number(1, 2);
    if (!hour || !reader.Take(':')) return false;
    const auto minute = reader.Number(2, 2);
    if (!minute) return false;
    // Seconds default to 0 when there is no second colon. Once that colon is there, two digits
    // must follow, so "7:05:" fails.
    std::optional<int> second = 0;
    if (reader.Take(':')) second = reader.Number(2, 2);
    if (!second || *hour > 23 || *minute > 59 || *second > 59) return false;
    value.hour = *hour;
    value.minute = *minute;
    value.second = *second;
    return true;
}

bool ReadMoment(std::string_view text, FormatValue& value) {
    FieldReader reader(text);
    // The copy looks ahead for a "/" without moving the real reader, so "12:30" can still be read
    // as a time from its first character.
    FieldReader probe = reader;
    const auto first = probe.Number(1, 4);
    if (first && probe.Peek('/')) {
        const auto year = reader.Number(4, 4);
        if (!year || !reader.Take('/')) return false;
        const auto month = reader.Number(1, 2);
        if (!month || !reader.Take('/')) return false;
        const auto day = reader.Number(1, 2);
        if (!day || !IsValidDate(*year, *month, *day)) return false;
        value.year = *year;
        value.month = *month;
        value.day = *day;
        value.hasDate = true;
        if (reader.AtEnd()) return true;
        if (!reader.Take(' ')) return false;
    }
    return ReadTime(reader, value) && reader.AtEnd();
}

}  // namespace

FormatValue ReadFormatValue(std::string_view text) {
    FormatValue value;
    bool negative = false;
    auto magnitude = DecimalNumber::Parse(text, negative);
    const double number = magnitude ? std::strtod(std::string(text).c_str(), nullptr) : 0;
    // A text such as "1E999" overflows the double to infinity, fails this test and ends up as
    // text.
    if (magnitude && std::isfinite(number)) {
        value.kind = FormatValue::Kind::Number;
        value.negative = negative && !magnitude->IsZero();
        value.magnitude = *magnitude;
        value.number = number == 0 ? 0 : number;  // no negative zero in the section choice
        return value;
    }
    if (ReadMoment(text, value)) {
        value.kind = FormatValue::Kind::Moment;
        const std::int64_t serialDay = value.hasDate ? SerialDayFromDate(value.year, value.month, value.day) : 0;
        // The time is counted in whole seconds and divided by the seconds of a day: 6:00:00 gives
        // 21600 / 86400 = 0.25.
        value.number = static_cast<double>(serialDay) + (value.hour * 3600 + value.minute * 60 + value.second) / 86400.0;
        value.negative = value.number < 0;
        value.magnitude = DecimalNumber::FromDouble(value.number);
        return value;
    }
    // The date fields and hasDate may already be set here, when a valid date was followed by
    // something that is not a time. Callers must therefore go by kind.
    return value;
}

}  // namespace gridwright::engine
