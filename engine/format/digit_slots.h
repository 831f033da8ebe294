// Writing digits into a run of digit placeholders (0 # ?), right-aligned as number formats do.
#pragma once

#include <string>
#include <string_view>

namespace gridwright::engine {

class DigitSlots {
public:
    DigitSlots(std::string& out, bool grouping) : out_(out), grouping_(grouping) {}

    // Writes the digit at `position` (0 = units) of a number, with a thousands separator
    // after it where one belongs.
    void Digit(char digit, long position);
    // Slot `index` of `slots` placeholders gets its digit of `digits`, right-aligned; the first
    // slot also takes every digit that has no slot of its own. A slot without a digit writes
    // "0" for "0", a space for "?" and nothing for "#".
    void Slot(std::string_view digits, int index, int slots, char placeholder);

private:
    std::string& out_;
    bool grouping_;
};

}  // namespace gridwright::engine
