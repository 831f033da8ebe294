/*
 * Picks the section for a value from its sign and the number of sections, or, once a section has a
 * condition, by trying the sections in order. Either way the result comes from Choose, which
 * settles the minus sign.
 */
#include "engine/format/section_choice.h"

namespace gridwright::engine {

namespace {

using Op = SectionCondition::Op;

SectionChoice Choose(const FormatSection& section, double value, bool implicitNegative) {
    // With `implicitNegative` the section stands for the negatives itself: -5 in the second of two
    // sections gets writeMinus false.
    const bool noSign = implicitNegative || (section.condition && section.condition->ImpliesNotPositive());
    return SectionChoice{&section, value < 0 && !noSign};
}

}  // namespace

std::optional<SectionChoice> ChooseSection(const ParsedFormat& format, double value) {
    const auto& sections = format.numberSections;
    const std::size_t n = sections.size();
    if (n == 0) return std::nullopt;
    if (!format.hasConditions) {
        // Zero goes to the first of two sections but to the third of three.
        if (n == 1 || value > 0 || (value == 0 && n == 2)) return Choose(sections[0], value, false);
        if (value < 0) return Choose(sections[1], value, true);
        return Choose(sections[2], value, false);
    }
    // A bare first section leaves zero to a third section when there is one.
    const SectionCondition firstDefault{n >= 3 ? Op::Greater : Op::GreaterEqual, 0};
    if (sections[0].condition.value_or(firstDefault).Holds(value)) return Choose(sections[0], value, false);
    if (n == 1) return std::nullopt;
    if (sections[1].condition) {
        if (sections[1].condition->Holds(value)) return Choose(sections[1], value, false);
    } else if (n == 2 || value < 0) {
        // Beside a conditioned first section, a bare second one is "everything else", and
        // like every second section it shows magnitudes.
        return Choose(sections[1], value, true);
    }
    if (n >= 3 && (!sections[2].condition || sections[2].condition->Holds(value))) return Choose(sections[2], value, false);
    return std::nullopt;
}

}  // namespace gridwright::engine
