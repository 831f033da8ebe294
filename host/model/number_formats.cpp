/*
 * Turns number formats into what the rest of the model asks for: the format string behind a
 * built-in number, its text in local notation as UTF-8, and whether it shows dates or times.
 * Built-in numbers are answered by a fixed switch and a matching set of ranges. Format strings are
 * read by two separate left-to-right scans, which both step over quoted text and escaped
 * characters before they look for keywords. Nothing is kept between calls.
 */
#include "host/model/number_formats.h"

#include <array>
#include <utility>

#include "platform/cp932.h"

namespace gridwright::host {
namespace {

// Folds ASCII letters only; full-width letters and kanji come back unchanged.
char16_t Lower(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 32) : ch; }

// `at` must not exceed the text's size: the subtraction is unsigned and would wrap to a huge
// remainder.
bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != Lower(word[i])) return false;
  return true;
}

// The brackets belong to each keyword, so a match covers the whole token, and no keyword is a
// prefix of another, so their order is free.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 8> kColourNames{{
    {u"[black]", u"[黒]"},
    {u"[blue]", u"[青]"},
    {u"[cyan]", u"[水]"},
    {u"[green]", u"[緑]"},
    {u"[magenta]", u"[紫]"},
    {u"[red]", u"[赤]"},
    {u"[white]", u"[白]"},
    {u"[yellow]", u"[黄]"},
}};

}  // namespace

// The views point at string literals and stay valid for the whole run.
std::u16string_view BuiltInNumberFormat(std::uint16_t id) {
  switch (id) {
    case 0: return u"General";
    case 1: return u"0";
    case 2: return u"0.00";
    case 3: return u"#,##0";
    case 4: return u"#,##0.00";
    case 5: return u"\"¥\"#,##0;\"¥\"\\-#,##0";
    case 6: return u"\"¥\"#,##0;[Red]\"¥\"\\-#,##0";
    case 7: return u"\"¥\"#,##0.00;\"¥\"\\-#,##0.00";
    case 8: return u"\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00";
    case 9: return u"0%";
    case 10: return u"0.00%";
    case 11: return u"0.00E+00";
    case 12: return u"# ?/?";
    case 13: return u"# ?" u"?/??";
    case 14: return u"yyyy/m/d";
    case 15: return u"d-mmm-yy";
    case 16: return u"d-mmm";
    case 17: return u"mmm-yy";
    case 18: return u"h:mm AM/PM";
    case 19: return u"h:mm:ss AM/PM";
    case 20: return u"h:mm";
    case 21: return u"h:mm:ss";
    case 22: return u"yyyy/m/d h:mm";
    case 27: case 36: case 50: case 57: return u"[$-411]ge.m.d";
    case 28: case 29: case 51: case 54: case 58: return u"[$-411]ggge\"年\"m\"月\"d\"日\"";
    case 30: return u"m/d/yy";
    case 31: return u"yyyy\"年\"m\"月\"d\"日\"";
    case 32: return u"h\"時\"mm\"分\"";
    case 33: return u"h\"時\"mm\"分\"ss\"秒\"";
    case 34: case 52: case 55: return u"yyyy\"年\"m\"月\"";
    case 35: case 53: case 56: return u"m\"月\"d\"日\"";
    case 37: return u"#,##0_);(#,##0)";
    case 38: return u"#,##0_);[Red](#,##0)";
    case 39: return u"#,##0.00_);(#,##0.00)";
    case 40: return u"#,##0.00_);[Red](#,##0.00)";
    case 41: return u"_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ";
    case 42: return u"_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ ";
    case 43: return u"_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ";
    case 44: return u"_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ ";
    case 45: return u"mm:ss";
    case 46: return u"[h]:mm:ss";
    case 47: return u"mm:ss.0";
    case 48: return u"##0.0E+0";
    case 49: return u"@";
    default: return u"General";
  }
}

// These ranges must stay in step with the switch above: 23 to 26 give "General" there and so lie
// outside.
bool IsBuiltInDateFormat(std::uint16_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

std::string ToLocalNotation(std::u16string_view format) {
  std::u16string out;
  out.reserve(format.size() + 8);
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t ch = format[i];
    if (quoted) {
      out.push_back(ch);
      if (ch == u'"') quoted = false;
      continue;
    }
    if (ch == u'"') {
      quoted = true;
      out.push_back(ch);
    } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
      out.push_back(ch);  // the next character is literal (or a padding/fill character)
      if (i + 1 < format.size()) out.push_back(format[++i]);
    } else if (StartsWithNoCase(format, i, u"general")) {
      out += u"G/標準";
      // With the loop's own increment this passes the seven letters of the keyword.
      i += 6;
    } else if (ch == u'[') {
      bool replaced = false;
      for (const auto& [keyword, local] : kColourNames) {
        if (StartsWithNoCase(format, i, keyword)) {
          out += local;
          i += keyword.size() - 1;
          replaced = true;
          break;
        }
      }
      // Other brackets, such as [h] or [$-411], are copied character by character as the scan goes
      // on inside them.
      if (!replaced) out.push_back(ch);
    } else {
      out.push_back(ch);
    }
  }
  return platform::ToUtf8(out);
}

bool HasDateTimeToken(std::u16string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t ch = Lower(format[i]);
    if (ch == u'"') {
      const std::size_t close = format.find(u'"', i + 1);
      // An unclosed quote makes the rest literal, so no token can follow.
      if (close == std::u16string_view::npos) return false;
      i = close;
    } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
      ++i;
    } else if (ch == u'[') {
      const std::size_t close = format.find(u']', i + 1);
      if (close == std::u16string_view::npos) return false;
      const std::u16string_view inside = format.substr(i + 1, close - i - 1);
      // Holds only if every character is h, m or s: [mm] passes, while [Red] fails at its r and is
      // skipped whole, so its d is not taken for a day.
      bool elapsed = !inside.empty();
      for (char16_t c : inside) elapsed = elapsed && (Lower(c) == u'h' || Lower(c) == u'm' || Lower(c) == u's');
      if (elapsed) return true;
      i = close;
    } else if (StartsWithNoCase(format, i, u"general")) {
      // Must come before the single-letter test, which would take the g for a date token.
      i += 6;
    } else if (ch == u'e' && i + 1 < format.size() && (format[i + 1] == u'+' || format[i + 1] == u'-')) {
      // "0.00E+00" therefore ends as false, while the e of "e.m.d" counts as a date token.
      ++i;  // scientific notation
    } else if (ch == u'y' || ch == u'm' || ch == u'd' || ch == u'h' || ch == u's' || ch == u'g' || ch == u'e') {
      return true;
    }
  }
  return false;
}

}  // namespace gridwright::host
