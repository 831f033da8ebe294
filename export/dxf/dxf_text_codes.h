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

// A UTF-8 text as code page 932 bytes for a group value. What code page 932 cannot hold, and
// the yen sign and overline that it would turn into a backslash and a tilde, become "\U+XXXX",
// which readers of the file decode. A group value cannot hold a line end: in a multiline text
// a line feed is the paragraph code "\P", elsewhere it becomes a blank.
std::string EncodeGroupText(std::string_view utf8, bool multiline);

// A layer or style name in code page 932. Characters a symbol-table name cannot hold (those
// of <>/\":;?*|=` and what code page 932 cannot represent) become "_", so that the file stays
// valid; CAD programs would refuse the names otherwise.
std::string EncodeGroupName(std::string_view utf8);

// Splits code page 932 bytes into pieces of at most `limit` bytes without cutting a two-byte
// character (MTEXT carries long texts as several groups).
std::vector<std::string_view> SplitIntoChunks(std::string_view cp932, std::size_t limit);

}  // namespace gridwright::dxf
