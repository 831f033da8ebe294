// Giving the tokens of a section their roles: date parts or a number's digit layout.
#pragma once

#include "engine/format/format_section.h"

namespace gridwright::engine {

// Decides whether the section shows dates; resolves minutes against months, second
// fractions, grouping and scaling commas, the parts of digits, exponents and fractions, and
// makes literals of what has no role in the section's kind.
void FinishSection(FormatSection& section);

}  // namespace gridwright::engine
