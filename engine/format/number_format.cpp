/*
 * Takes a cell's text through a pattern: the parsed format comes from the cache, the text is read
 * as a number, moment or text, a section is chosen by the numeric value, and the matching renderer
 * lays it out. Where no section or renderer can show the value, the original text is returned.
 * FormatText and FormatColour repeat the same lookup and choice, so a change to one must be made
 * in the other or text and colour can come from different sections.
 */
#include "engine/format/number_format.h"

#include "engine/format/date_renderer.h"
#include "engine/format/format_cache.h"
#include "engine/format/format_value.h"
#include "engine/format/number_renderer.h"
#include "engine/format/section_choice.h"

namespace gridwright::engine {

namespace {

std::string RenderText(const FormatSection& section, std::string_view text) {
    std::string out;
    for (const FormatToken& token : section.tokens) {
        // The general format stands for the whole text here, just as "@" does.
        if (token.kind == TokenKind::TextValue || token.kind == TokenKind::General) {
            out += text;
        } else if (token.kind == TokenKind::Literal) {
            out += token.text;
        } else {
            out += token.source;  // digits and date parts mean nothing to a text
        }
    }
    return out;
}

}  // namespace

std::string FormatText(std::string_view valueText, std::string_view pattern) {
    if (valueText.empty() || pattern.empty()) return std::string(valueText);
    // This shared pointer keeps the parsed format alive while its sections are in use, even if
    // another thread makes the cache clear itself.
    const std::shared_ptr<const ParsedFormat> format = CachedFormat(pattern);
    const FormatValue value = ReadFormatValue(valueText);
    if (value.kind == FormatValue::Kind::Text) {
        return format->textSection ? RenderText(*format->textSection, valueText) : std::string(valueText);
    }
    const std::optional<SectionChoice> choice = ChooseSection(*format, value.number);
    if (!choice) return std::string(valueText);
    const FormatSection& section = *choice->section;
    // The general format shows the value text itself, its minus written by the section.
    std::string_view generalText = valueText;
    // For "-5" the renderer gets "5", since a minus requested through writeMinus would otherwise
    // appear twice.
    if (value.kind == FormatValue::Kind::Number && generalText.starts_with('-')) generalText.remove_prefix(1);
    if (section.isDate) {
        // A number below zero has no date to show, so its text is returned before RenderMoment is
        // tried.
        if (value.kind == FormatValue::Kind::Number && value.negative) return std::string(valueText);
        return RenderMoment(section, value, valueText).value_or(std::string(valueText));
    }
    return RenderNumber(section, value.magnitude, choice->writeMinus, generalText);
}

std::optional<std::int32_t> FormatColour(std::string_view valueText, std::string_view pattern) {
    if (valueText.empty() || pattern.empty()) return std::nullopt;
    const std::shared_ptr<const ParsedFormat> format = CachedFormat(pattern);
    const FormatValue value = ReadFormatValue(valueText);
    // A text never reaches ChooseSection, so the colours of number sections do not apply to it.
    if (value.kind == FormatValue::Kind::Text) return format->textSection ? format->textSection->colour : std::nullopt;
    const std::optional<SectionChoice> choice = ChooseSection(*format, value.number);
    return choice ? choice->section->colour : std::nullopt;
}

}  // namespace gridwright::engine
