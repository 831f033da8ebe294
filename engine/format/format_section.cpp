/*
 * Tests a value against a section's condition, and judges from the operator and operand alone
 * whether that condition admits any positive value.
 */
#include "engine/format/format_section.h"

namespace gridwright::engine {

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
        // "Less than 0" qualifies, while "less than 5" does not, since it admits 3.
        return operand <= 0;
    default:
        return false;
    }
}


}  // namespace gridwright::engine
