/*
 * Cuts a pattern at its semicolons, turns each piece into a section of tokens, and sets the last
 * section apart when it is meant for text. ParseFormat drives this: SplitSections yields views
 * into the pattern, and each view is tokenized and finished before the next. The choice of text
 * section comes after that, because it looks at the finished tokens.
 */
#include "engine/format/format_parser.h"

#include <vector>

#include "engine/format/pattern_text.h"
#include "engine/format/section_layout.h"
#include "engine/format/section_tokenizer.h"

namespace gridwright::engine {

namespace {

constexpr std::size_t kMaxSections = 4;

// Splits at ";" outside quotes, brackets and the character after "\", "_" and "*".
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t close = pattern.find('"', i + 1);
            // Without a closing quote the scan jumps to the end of the pattern, so later
            // semicolons no longer split it.
            i = close == std::string_view::npos ? pattern.size() : close + 1;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close + 1;
        } else if ((c == '\\' || c == '_' || c == '*') && i + 1 < pattern.size()) {
            i += 1 + CodePointLength(pattern, i + 1);
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = ++i;
            // Whatever follows a fourth semicolon is dropped: "a;b;c;d;e" yields a, b, c and d.
            if (sections.size() == kMaxSections) return sections;
        } else {
            ++i;
        }
    }
    // The remainder is pushed even when empty, so "0;" has two sections and back() in ParseFormat
    // has an element to return.
    sections.push_back(pattern.substr(start));
    return sections;
}

bool HasTextValue(const FormatSection& section) {
    for (const FormatToken& token : section.tokens) {
        if (token.kind == TokenKind::TextValue) return true;
    }
    return false;
}

}  // namespace

ParsedFormat ParseFormat(std::string_view pattern) {
    ParsedFormat parsed;
    if (pattern.empty()) {
        parsed.empty = true;
        return parsed;
    }
    const std::vector<std::string_view> texts = SplitSections(pattern);
    for (std::string_view text : texts) {
        FormatSection section = TokenizeSection(text);
        FinishSection(section);
        parsed.numberSections.push_back(std::move(section));
    }
    // This runs before the scan for conditions, so a condition on the text section does not set
    // hasConditions. The pattern "@" alone leaves numberSections empty.
    const bool lastIsText = parsed.numberSections.size() == kMaxSections || HasTextValue(parsed.numberSections.back());
    if (lastIsText) {
        parsed.textSection = std::move(parsed.numberSections.back());
        parsed.numberSections.pop_back();
    }
    for (const FormatSection& section : parsed.numberSections) {
        if (section.condition) parsed.hasConditions = true;
    }
    return parsed;
}

}  // namespace gridwright::engine
