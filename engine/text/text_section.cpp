/*
 * Finds the section of a number format that applies to text and builds the shown string from it.
 * TextSectionOf splits the pattern at its semicolons and picks a section; LayOutTextSection then
 * walks that section and puts the cell's text in place of each "@". Splitting, searching and
 * laying out step over escapes, quotes and brackets in the same way, so a change to one of these
 * scans must be made in all three. The sections are views into the pattern, which must outlive
 * them.
 */
#include "engine/text/text_section.h"

#include <algorithm>
#include <vector>

namespace gridwright::engine {
namespace {

// The length of the UTF-8 character at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // The first byte is counted whatever it is, so a stray continuation byte still moves the scan
  // forward.
  std::size_t length = 1;
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
  return length;
}

// Splits only at semicolons that are not escaped, quoted or bracketed: 0;"a;b";@ gives three
// sections. The result holds at least one section, which TextSectionOf relies on when it takes the
// last.
std::vector<std::string_view> Sections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' || c == '_' || c == '*') {
      // Leaves i on the last byte of the skipped character; the loop's own step then moves past
      // it.
      if (i + 1 < pattern.size()) i += CharacterLength(pattern, i + 1);
    } else if (c == '"' || c == '[') {
      const std::size_t close = pattern.find(c == '"' ? '"' : ']', i + 1);
      // A quote or bracket that is never closed swallows the rest of the pattern.
      i = close == std::string_view::npos ? pattern.size() : close;
    } else if (c == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.substr(std::min(start, pattern.size())));
  return sections;
}

// An "@" that is escaped or stands in quotes or brackets is a literal and does not count.
bool HoldsTextPlaceholder(std::string_view section) {
  bool found = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\\' || c == '_' || c == '*') {
      if (i + 1 < section.size()) i += CharacterLength(section, i + 1);
    } else if (c == '"' || c == '[') {
      const std::size_t close = section.find(c == '"' ? '"' : ']', i + 1);
      i = close == std::string_view::npos ? section.size() : close;
    } else if (c == '@') {
      found = true;
    }
  }
  return found;
}

void AppendLiteral(std::string& out, std::string_view literal, bool escape) {
  for (const char c : literal) {
    if (escape && (c == '\\' || c == '{' || c == '}')) out += '\\';
    out += c;
  }
}

}  // namespace

std::optional<std::string_view> TextSectionOf(std::string_view pattern) {
  const std::vector<std::string_view> sections = Sections(pattern);
  // The fourth section counts even without "@" and even when empty: "0;;;" returns an empty
  // section, which lays out as no text, unlike the missing result below.
  if (sections.size() >= 4) return sections[3];
  if (HoldsTextPlaceholder(sections.back())) return sections.back();
  return std::nullopt;
}

// For example, the section "No. "@_) with the text 7 gives No. 7 followed by one space.
std::string LayOutTextSection(std::string_view section, std::string_view text, bool escapeForMText) {
  std::string out;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '@') {
      out += text;
    } else if (c == '\\') {
      if (i + 1 < section.size()) {
        const std::size_t length = CharacterLength(section, i + 1);
        AppendLiteral(out, section.substr(i + 1, length), escapeForMText);
        i += length;
      }
    } else if (c == '_') {
      if (i + 1 < section.size()) i += CharacterLength(section, i + 1);
      out += ' ';
    } else if (c == '*') {
      if (i + 1 < section.size()) i += CharacterLength(section, i + 1);
    } else if (c == '"') {
      const std::size_t close = section.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? section.size() : close;
      // Without a closing quote the literal runs to the end of the section.
      AppendLiteral(out, section.substr(i + 1, end - i - 1), escapeForMText);
      i = end;
    } else if (c == '[') {
      const std::size_t close = section.find(']', i + 1);
      i = close == std::string_view::npos ? section.size() : close;
    } else {
      const std::size_t length = CharacterLength(section, i);
      AppendLiteral(out, section.substr(i, length), escapeForMText);
      // One less than the length, because i already stands on the character's first byte.
      i += length - 1;
    }
  }
  return out;
}

}  // namespace gridwright::engine
