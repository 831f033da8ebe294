// Values as text the way VB's CStr writes them on a Japanese system.
#pragma once

#include <string>

namespace gridwright::host {

// Up to 15 significant digits; plain notation for 1E-4 <= |x| < 1E15, otherwise mantissa,
// "E+" or "E-" and at least two exponent digits ("1E+15", "1.5E-05").
std::u16string VbNumberText(double value);

// A date serial of the workbook's date system: "yyyy/mm/dd", a time of day "h:mm:ss", both
// joined by a space when both are non-zero. Seconds are rounded to the nearest.
std::u16string VbDateText(double serial, bool date1904);

// Whether a serial can be shown as a date (0 up to 9999/12/31 in the host's calendar).
bool IsDateSerial(double serial, bool date1904);

}  // namespace gridwright::host
