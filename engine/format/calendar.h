// Calendar arithmetic for date formats: the sheet's 1900 date serials and the Japanese eras.
#pragma once

#include <cstdint>
#include <string_view>

namespace gridwright::engine {

struct CalendarDate {
    int year = 1900;
    int month = 1;
    int day = 0;
    int weekday = 0;  // 0 = Sunday … 6 = Saturday
};

// Serial 1 is 1900/01/01; serial 60 is the sheet's 1900/02/29, a day the calendar never had;
// serial 0 is shown as 1900/01/00. Weekdays follow the serials, so the days before 1900/03/01
// are one off the real calendar, as the sheet shows them.
CalendarDate DateFromSerialDay(std::int64_t serialDay);
// The inverse for a calendar date written in a value text (1900/02/29 gives 60; real dates
// before 1900 give serials of 0 and below).
std::int64_t SerialDayFromDate(int year, int month, int day);
// The real weekday of a calendar date.
int WeekdayOf(int year, int month, int day);
bool IsValidDate(int year, int month, int day);

struct JapaneseEra {
    std::string_view letter;     // "M"
    std::string_view initial;    // "明"
    std::string_view name;       // "明治"
    int year = 1;                // the year within the era, 1 for its first year
};

// Dates before Taishō count as Meiji, those of 1868 before its proclamation included.
JapaneseEra EraOf(int year, int month, int day);

}  // namespace gridwright::engine
