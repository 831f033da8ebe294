// Breaking a cell text into the lines the sheet shows when the cell wraps its text
// ("折り返して全体を表示"): at spaces in Latin text, between any two characters of Japanese
// (and other East Asian) text, never starting a line with closing punctuation or a small kana
// nor ending one with opening punctuation (kinsoku: the character before is pushed down).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/text_measure.h"

namespace gridwright::engine {

// One line of a wrapped text: UTF-16 offsets [begin, end) into the text, without the line
// feed that ends it and without the spaces at which it was broken (they hang past the edge).
struct WrappedLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const WrappedLine&, const WrappedLine&) = default;
};

// The lines of `text` in a column `width` wide, from the advance of each UTF-16 code unit
// (the second unit of a surrogate pair advances 0). A line feed (or CR LF) always ends a
// line; every line holds at least one character, so a word wider than the column is broken
// between characters and a column of width 0 shows one character per line.
std::vector<WrappedLine> WrapLines(std::u16string_view text, std::span<const double> advances, double width);

// The advance of each UTF-16 code unit of `text` in one font, for WrapLines.
std::vector<double> CharacterAdvances(TextMeasure& measure, const FontRequest& font, double points,
                                      std::u16string_view text);

}  // namespace gridwright::engine
