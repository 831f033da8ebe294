#include "engine/text/text_wrapping.h"

#include <algorithm>

namespace gridwright::engine {
namespace {

// Widths are sums of font advances: a text that fits exactly must not break on rounding.
constexpr double kFitTolerance = 1e-6;

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Characters between which a line may break although no space stands there: kana, kanji,
// hangul, full-width forms, half-width katakana and CJK punctuation.
bool IsEastAsian(char16_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xD800 && c <= 0xDBFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Kinsoku: what never starts a line, and what never ends one (the ideographic full stop
// 。 and ideographic space included; U+3000 counts as a character, not as a breaking space).
constexpr std::u16string_view kNoLineStart =
    u"、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』】〕〉》〙〗〟’”｠»‐゠–〜‼⁇⁈⁉"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    u"｡｣､･ｰｧｨｩｪｫｬｭｮｯﾞﾟ,.:;?!)]}％";
constexpr std::u16string_view kNoLineEnd = u"（［｛「『【〔〈《〘〖〝‘“｟«([{｢";

bool NoLineStart(char16_t c) { return kNoLineStart.find(c) != std::u16string_view::npos; }
bool NoLineEnd(char16_t c) { return kNoLineEnd.find(c) != std::u16string_view::npos; }

// May a line break between text[i - 1] and text[i]?
bool CanBreakBefore(std::u16string_view text, std::size_t i) {
  const char16_t before = text[i - 1], here = text[i];
  if (IsSpace(here) || IsLowSurrogate(here)) return false;
  if (NoLineStart(here) || NoLineEnd(before)) return false;
  return IsSpace(before) || IsEastAsian(before) || IsEastAsian(here);
}

// Wraps one paragraph [begin, end) (no line feed inside) into `lines`.
void WrapParagraph(std::u16string_view text, std::span<const double> advances, double width, std::size_t begin,
                   std::size_t end, std::vector<WrappedLine>& lines) {
  const auto trimmed = [&](std::size_t lineBegin, std::size_t lineEnd) {
    while (lineEnd > lineBegin && IsSpace(text[lineEnd - 1])) --lineEnd;
    return WrappedLine{lineBegin, lineEnd};
  };
  std::size_t start = begin;
  do {
    double x = 0;
    std::size_t lastBreak = 0;  // 0: no break opportunity on this line yet
    std::size_t i = start;
    for (; i < end; ++i) {
      if (i > start && CanBreakBefore(text, i)) lastBreak = i;
      // Spaces may run past the edge; a character that does not fit ends the line unless it
      // is the line's first.
      if (!IsSpace(text[i]) && i > start && x + advances[i] > width + kFitTolerance) break;
      x += advances[i];
    }
    if (i == end) {
      lines.push_back(trimmed(start, end));
      return;
    }
    std::size_t lineEnd = lastBreak != 0 ? lastBreak : i;
    while (lineEnd > start + 1 && IsLowSurrogate(text[lineEnd])) --lineEnd;  // keep a pair whole
    lines.push_back(trimmed(start, lineEnd));
    start = lineEnd;
    while (start < end && IsSpace(text[start])) ++start;
  } while (start < end);
}

}  // namespace

std::vector<WrappedLine> WrapLines(std::u16string_view text, std::span<const double> advances, double width) {
  std::vector<WrappedLine> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t feed = std::min(text.find(u'\n', begin), text.size());
    const std::size_t end = feed > begin && text[feed - 1] == u'\r' ? feed - 1 : feed;
    if (end == begin)
      lines.push_back({begin, begin});  // an empty paragraph is an empty line
    else
      WrapParagraph(text, advances, width, begin, end, lines);
    if (feed == text.size()) break;
    begin = feed + 1;
  }
  return lines;
}

std::vector<double> CharacterAdvances(TextMeasure& measure, const FontRequest& font, double points,
                                      std::u16string_view text) {
  std::vector<double> advances(text.size(), 0.0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t length = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                                       IsLowSurrogate(text[i + 1])
                                   ? 2
                                   : 1;
    advances[i] = measure.AdvanceWidth(font, points, text.substr(i, length));
    i += length - 1;
  }
  return advances;
}

}  // namespace gridwright::engine
