// How the drawing's justification words, spacing factors and texts read in a DXF file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridwright::dxf {

// MTEXT group 71 for an attachment word "TL" ... "BR"; 1 (top left) for anything else.
int MTextAttachmentPoint(std::string_view justification);

// TEXT groups 72 (0 left, 1 centre, 2 right, 4 middle) and 73 (0 base line, 1 bottom,
// 2 middle, 3 top). "既定値", and any word TEXT does not know, is the base line's left end.
struct TextAlignment {
  int horizontal = 0;
  int vertical = 0;
  bool IsDefault() const { return horizontal == 0 && vertical == 0; }
};
TextAlignment TextAlignmentFor(std::string_view justification);

// "1.25x" gives 1.25; empty or unreadable gives 1 (the command's default).
double LineSpacingFactor(std::string_view factorText);

// A UTF-8 text as a group value in pure ASCII: every other character becomes "\U+XXXX" (a
// character beyond the basic plane the two escapes of its UTF-16 pair), which every reader
// decodes the same way, whatever code page it assumes. A group value cannot hold a line end:
// in a multiline text a line feed is the paragraph code "\P", elsewhere it becomes a blank.
std::string EncodeGroupText(std::string_view utf8, bool multiline);

// A layer or style name in code page 932, the file's $DWGCODEPAGE: a table name cannot carry
// the escapes (readers refuse a backslash in it). Characters a name cannot hold (those of
// <>/\":;?*|=`, control characters and what code page 932 cannot represent) become "_".
std::string EncodeGroupName(std::string_view utf8);

// A multiline text's content with its relative heights in the documented form "\H0.5x;"
// (lower-case x): readers that know only that form take "\H0.5X;" as an absolute height.
std::string WithLowerCaseHeightFactors(std::string_view content);

// Splits an ASCII group value into pieces of at most `limit` bytes without cutting a
// "\U+XXXX" escape (MTEXT carries long texts as several groups).
std::vector<std::string_view> SplitIntoChunks(std::string_view text, std::size_t limit);

}  // namespace gridwright::dxf
