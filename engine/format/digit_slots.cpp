/*
 * Appends digits to the caller's string one placeholder at a time, leftmost first, with Slot
 * choosing the digit and Digit adding a comma wherever a multiple of three digits still follows.
 */
#include "engine/format/digit_slots.h"

namespace gridwright::engine {

void DigitSlots::Digit(char digit, long position) {
    out_ += digit;
    if (grouping_ && position > 0 && position % 3 == 0) out_ += ',';
}

void DigitSlots::Slot(std::string_view digits, int index, int slots, char placeholder) {
    const long length = static_cast<long>(digits.size());
    const long position = slots - 1 - index;
    if (index == 0) {
        // With digits "12345" and 3 slots, slot 0 writes 1 and 2 here and then 3 below.
        for (long k = 0; k < length - slots; ++k) Digit(digits[static_cast<std::size_t>(k)], length - 1 - k);
    }
    if (position < length) {
        Digit(digits[static_cast<std::size_t>(length - 1 - position)], position);
    } else if (placeholder == '0') {
        Digit('0', position);
    } else if (placeholder == '?') {
        out_ += ' ';
    }
}

}  // namespace gridwright::engine
