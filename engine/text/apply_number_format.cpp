/*
 * Renders a cell's text through its number format. ApplyNumberFormat returns the text as it is for
 * the general format; otherwise RewriteLocalNumberFormat turns the local notation into a pattern,
 * which goes to FormatText. The last format and its pattern are kept per thread, so a run of cells
 * with one format is rewritten once.
 */
#include "engine/text/apply_number_format.h"

#include <array>

#include "engine/format/number_format.h"

namespace gridwright::engine {
namespace {

constexpr std::string_view kGeneralFormat = "G/標準";

// `from` must not be empty, or the search would never advance. It goes on behind each match in the
// old text, so inserted text is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// The first code point of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(0, length);
}

}  // namespace

std::string RewriteLocalNumberFormat(std::string_view localFormat) {
  std::string fmt(localFormat);
  // "0_ " becomes "0"; with the plain space tested first it would end as "0_".
  if (fmt.ends_with("_ ")) {
    fmt.resize(fmt.size() - 2);
  } else if (fmt.ends_with(' ')) {
    fmt.resize(fmt.size() - 1);
  }

  struct Rewrite {
    std::string_view from, to;
  };
  // Table order decides, not the place in the format, and only one entry is applied. Longer forms
  // stand before their own tails: "_);" tried first would turn "0_);[赤]0" into "0;[赤]0" and leave
  // the colour in.
  constexpr std::array<Rewrite, 5> kSectionRewrites = {{
      {"_);[赤]", ";"},
      {"_);", ";"},
      {"_ ;[赤]", ";"},
      {";[赤]", ";"},
      {"_ ;_ \\* ", ";\\¥"},
  }};
  for (const Rewrite& rewrite : kSectionRewrites) {
    if (fmt.find(rewrite.from) != std::string::npos) {
      ReplaceAll(fmt, rewrite.from, rewrite.to);
      break;
    }
  }
  ReplaceAll(fmt, "_ \\* ", "\\¥");  // an escaped yen sign: a literal whatever Format makes of "¥"
  return fmt;
}

std::string ApplyNumberFormat(std::string_view text, std::string_view localFormat) {
  if (localFormat == kGeneralFormat) return std::string(text);
  // A sheet's cells share few formats, and neighbours mostly the same one.
  thread_local std::string lastLocalFormat;
  thread_local std::string lastPattern;
  if (localFormat != lastLocalFormat) {
    lastPattern = RewriteLocalNumberFormat(localFormat);
    lastLocalFormat.assign(localFormat);
  }
  const std::string& pattern = lastPattern;
  if (pattern == "mmmmm-yy") return FirstCharacter(FormatText(text, "mmm")) + FormatText(text, "-yy");
  if (pattern == "mmmmm") return FirstCharacter(FormatText(text, "mmm"));
  return FormatText(text, pattern);
}

}  // namespace gridwright::engine
