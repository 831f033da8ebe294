/*
 * Writes a date or time by resolving the value once into a Moment and then appending the text of
 * each token in order. A serial is rounded to the section's second decimals before it is split, so
 * a carry reaches minutes, hours and the day together. A value that already comes as date and time
 * fields skips that rounding and keeps its own calendar day.
 */
#include "engine/format/date_renderer.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/format/calendar.h"
#include "engine/format/pattern_text.h"

namespace gridwright::engine {

namespace {

// The first serial that is refused, not the last one shown.
constexpr double kLastSerial = 2958466;  // 10000/01/01
constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::array<std::string_view, 7> kDayNames{"日", "月", "火", "水", "木", "金", "土"};
constexpr std::array<std::string_view, 7> kLongDayNames{"日曜日", "月曜日", "火曜日", "水曜日",
                                                        "木曜日", "金曜日", "土曜日"};

// A moment resolved into what the parts show, after rounding to the shown second decimals.
struct Moment {
    CalendarDate date;
    std::int64_t serialDay = 0;
    std::int64_t secondOfDay = 0;
    std::int64_t subsecond = 0;  // in units of 10^-decimals seconds
    int decimals = 0;

    // Includes the whole days, which is what lets elapsed hours run past 24: serial 1.5 is 129600
    // seconds, or 36 hours.
    std::int64_t TotalSeconds() const { return serialDay * kSecondsPerDay + secondOfDay; }
    int Hour() const { return static_cast<int>(secondOfDay / 3600); }
    int Minute() const { return static_cast<int>(secondOfDay / 60 % 60); }
    int Second() const { return static_cast<int>(secondOfDay % 60); }
};

// Integer arithmetic keeps the scale exact for the divisions and remainders that split a moment; 0
// decimals give 1.
std::int64_t PowerOfTen(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::optional<Moment> MomentOfSerial(double serial, int decimals) {
    // Written as a negated comparison so that NaN is refused along with negative serials.
    if (!(serial >= 0) || serial >= kLastSerial) return std::nullopt;
    const std::int64_t scale = PowerOfTen(decimals);
    // Everything is counted in the smallest shown unit and rounded once. Serial 0.999999 without
    // decimals is 86399.9136 seconds, rounds to 86400 and becomes day 1 at 0:00:00; rounding the
    // seconds alone would show 60.
    const auto units = static_cast<std::int64_t>(std::llround(serial * static_cast<double>(kSecondsPerDay * scale)));
    Moment moment;
    moment.decimals = decimals;
    moment.serialDay = units / (kSecondsPerDay * scale);
    const std::int64_t withinDay = units % (kSecondsPerDay * scale);
    moment.secondOfDay = withinDay / scale;
    moment.subsecond = withinDay % scale;
    moment.date = DateFromSerialDay(moment.serialDay);
    return moment;
}

// A moment written as a date keeps its written calendar day, weekday included.
Moment MomentOfFields(const FormatValue& value, int decimals) {
    Moment moment;
    moment.decimals = decimals;
    // The fields hold no fraction, so `subsecond` stays 0 and any second decimals print as zeros.
    moment.secondOfDay = value.hour * 3600 + value.minute * 60 + value.second;
    if (value.hasDate) {
        moment.serialDay = SerialDayFromDate(value.year, value.month, value.day);
        moment.date.year = value.year;
        moment.date.month = value.month;
        moment.date.day = value.day;
        // The sheet's 1900/02/29 has no real weekday, so it takes the one of its serial,
        // Wednesday. Other dates use the real calendar: 1900/02/28 written as a date is also a
        // Wednesday, while serial 59 shows Tuesday.
        moment.date.weekday = moment.serialDay == 60 ? DateFromSerialDay(60).weekday
                                                     : WeekdayOf(value.year, value.month, value.day);
    } else {
        // A time without a date shows the day of serial 0, 1900/01/00, and `serialDay` stays 0 so
        // elapsed parts count the time alone.
        moment.date = DateFromSerialDay(0);
    }
    return moment;
}

// The width counts digits only, with the sign in front: -5 at width 2 is "-05". Longer numbers are
// never cut.
std::string Padded(std::int64_t number, int width) {
    const bool negative = number < 0;
    std::string digits = std::to_string(negative ? -number : number);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string_view FirstCodePoint(std::string_view text) {
    return text.empty() ? text : text.substr(0, CodePointLength(text, 0));
}

// Five letters ask for the first character of the name, which for month 12 is "1". Four, or more
// than five, add the month character.
std::string MonthText(int month, int count) {
    const std::string name = std::to_string(month);  // the Japanese short month name is its number
    switch (count) {
    case 1: return name;
    case 2: return Padded(month, 2);
    case 3: return name;
    case 5: return std::string(FirstCodePoint(name));
    default: return name + "月";
    }
}

std::string AmPmText(const FormatToken& token, int hour) {
    const bool morning = hour < 12;
    if (token.text == "AM/PM") return morning ? "AM" : "PM";
    if (token.text == "午前/午後") return morning ? "午前" : "午後";
    // For a token such as "a/p" the letters sit at positions 0 and 2, around the slash.
    return std::string(1, morning ? token.text[0] : token.text[2]);  // A/P keeps its letters' case
}

// Midnight and noon both show 12, and 13 shows 1.
int TwelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

}  // namespace

std::optional<std::string> RenderMoment(const FormatSection& section, const FormatValue& value,
                                        std::string_view generalText) {
    // A value of any kind other than Moment is read through its `number`, so the caller must pass
    // only numbers and moments.
    std::optional<Moment> resolved = value.kind == FormatValue::Kind::Moment
                                         ? std::optional<Moment>(MomentOfFields(value, section.secondDecimals))
                                         : MomentOfSerial(value.number, section.secondDecimals);
    if (!resolved) return std::nullopt;
    const Moment& m = *resolved;
    const CalendarDate& date = m.date;
    std::string out;
    for (const FormatToken& token : section.tokens) {
        const int n = token.count;
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Year:
            // Up to two letters give the last two digits, 2019 as "19"; three or more give all
            // four.
            out += n <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
            break;
        case TokenKind::Month:
            out += MonthText(date.month, n);
            break;
        case TokenKind::Minute:
            out += Padded(m.Minute(), n >= 2 ? 2 : 1);
            break;
        case TokenKind::Day:
            // One or two letters show the day number, three the short weekday and more the long
            // one.
            out += n <= 2 ? Padded(date.day, n) : std::string(n == 3 ? kDayNames[static_cast<std::size_t>(date.weekday)]
                                                                      : kLongDayNames[static_cast<std::size_t>(date.weekday)]);
            break;
        case TokenKind::DayName:
            out += n == 3 ? kDayNames[static_cast<std::size_t>(date.weekday)] : kLongDayNames[static_cast<std::size_t>(date.weekday)];
            break;
        case TokenKind::Hour:
            out += Padded(section.twelveHour ? TwelveHour(m.Hour()) : m.Hour(), n >= 2 ? 2 : 1);
            break;
        case TokenKind::Second:
            out += Padded(m.Second(), n >= 2 ? 2 : 1);
            break;
        case TokenKind::SecondFraction: {
            // The section's decimals decide the rounding, while this token may ask for another
            // count. With 3 decimals and a subsecond of 47 the digits are "047": two places cut
            // them to "04", five extend them to "04700".
            const std::string digits = m.decimals > 0 ? Padded(m.subsecond, m.decimals) : "";
            out += '.';
            out += digits.substr(0, static_cast<std::size_t>(std::min(n, m.decimals)));
            if (n > m.decimals) out.append(static_cast<std::size_t>(n - m.decimals), '0');
            break;
        }
        case TokenKind::ElapsedHours:
            // Integer division drops the unfinished hour, which a following minute token shows;
            // the count pads the number but does not limit it.
            out += Padded(m.TotalSeconds() / 3600, n);
            break;
        case TokenKind::ElapsedMinutes:
            out += Padded(m.TotalSeconds() / 60, n);
            break;
        case TokenKind::ElapsedSeconds:
            out += Padded(m.TotalSeconds(), n);
            break;
        case TokenKind::AmPm:
            out += AmPmText(token, m.Hour());
            break;
        case TokenKind::EraName: {
            // The era follows the displayed date, so serial 0 falls in Meiji 33.
            const JapaneseEra era = EraOf(date.year, date.month, date.day);
            out += n == 1 ? era.letter : n == 2 ? era.initial : era.name;
            break;
        }
        case TokenKind::EraYear:
            out += Padded(EraOf(date.year, date.month, date.day).year, n >= 2 ? 2 : 1);
            break;
        case TokenKind::TextValue:
        case TokenKind::General:
            out += generalText;
            break;
        // Other token kinds add nothing to a date.
        default:
            break;
        }
    }
    return out;
}

}  // namespace gridwright::engine
