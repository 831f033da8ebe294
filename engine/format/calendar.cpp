/*
 * Converts between sheet day serials, calendar dates and Japanese eras. Both directions count days
 * from 1899/12/30 and shift by one below serial 60, because the sheet counts a 1900/02/29 that the
 * calendar lacks.
 */
#include "engine/format/calendar.h"

#include <array>

#include "host/model/civil_days.h"

namespace gridwright::engine {

namespace {

using host::DaysFromCivil;

// `z` counts days from 1970/01/01. Adding 719468 moves the origin to 0000/03/01: with years
// starting in March the leap day comes last, so month lengths follow one formula. January and
// February then belong to the next civil year, hence the `m <= 2`.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Chosen so that serials from 61 on are plain day differences: 1900/03/01 is 61 days later.
const std::int64_t kDay18991230 = DaysFromCivil(1899, 12, 30);

struct EraStart {
    int year, month, day;
    JapaneseEra era;
};

constexpr std::array<EraStart, 5> kEras{{
    {2019, 5, 1, {"R", "令", "令和", 1}},
    {1989, 1, 8, {"H", "平", "平成", 1}},
    {1926, 12, 25, {"S", "昭", "昭和", 1}},
    {1912, 7, 30, {"T", "大", "大正", 1}},
    {1868, 1, 1, {"M", "明", "明治", 1}},
}};

}  // namespace

CalendarDate DateFromSerialDay(std::int64_t serialDay) {
    CalendarDate date;
    // Serial 1 gives 7 % 7 = 0, Sunday. The second modulo keeps negative serials within 0 ... 6.
    date.weekday = static_cast<int>(((serialDay + 6) % 7 + 7) % 7);
    if (serialDay == 0) {
        date.year = 1900;
        date.month = 1;
        date.day = 0;
    } else if (serialDay == 60) {
        date.year = 1900;
        date.month = 2;
        date.day = 29;
    } else {
        // Serial 59 becomes 60 days after the base, 1900/02/28.
        CivilFromDays(kDay18991230 + serialDay + (serialDay < 60 ? 1 : 0), date.year, date.month, date.day);
    }
    return date;
}

std::int64_t SerialDayFromDate(int year, int month, int day) {
    if (year == 1900 && month == 2 && day == 29) return 60;
    const std::int64_t serial = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDay18991230;
    // 1900/02/28 lies 60 days after the base and becomes 59, which leaves 60 free for the sheet's
    // extra day.
    return serial < 61 ? serial - 1 : serial;
}

int WeekdayOf(int year, int month, int day) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

bool IsValidDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = kLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
    // The sheet's own 1900/02/29 passes although 1900 is no leap year.
    return day <= length || (year == 1900 && month == 2 && day == 29);
}

JapaneseEra EraOf(int year, int month, int day) {
    // Relies on kEras running from newest to oldest, as the first start not after the date wins:
    // 2019/04/30 misses the first entry and gives year 2019 - 1989 + 1 = 31 of the second.
    for (const EraStart& start : kEras) {
        const bool onOrAfter = year != start.year ? year > start.year
                               : month != start.month ? month > start.month
                                                      : day >= start.day;
        if (onOrAfter || &start == &kEras.back()) {
            JapaneseEra era = start.era;
            era.year = year - start.year + 1;
            return era;
        }
    }
    return kEras.back().era;
}

}  // namespace gridwright::engine
