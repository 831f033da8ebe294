#include "export/common/mtext_format.h"

#include <gtest/gtest.h>

#include <string>

namespace gridwright::exporting {
namespace {

// Each run as [text colour underline overline height alignment], lines split by "|".
std::string Describe(const std::vector<TextLine>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "|";
    for (const auto& run : lines[i]) {
      out += "[" + run.text;
      if (run.colourIndex != 256) out += " c" + std::to_string(run.colourIndex);
      if (run.underline) out += " U";
      if (run.overline) out += " O";
      if (run.heightFactor != 1) out += " h" + std::to_string(run.heightFactor).substr(0, 4);
      if (run.alignment != RunAlignment::Base) out += " A" + std::to_string(static_cast<int>(run.alignment));
      out += "]";
    }
  }
  return out;
}

TEST(MTextContent, CodesBecomeTheLookOfPlainRuns) {
  const struct {
    const char* content;
    const char* runs;
  } cases[] = {
      {"abc", "[abc]"},
      {"\\\\ \\{x\\}", "[\\ {x}]"},
      {"\\C1;ab\\C5;c\\C0;d", "[ab c1][c c5][d c0]"},
      {"H{\\A0;{\\H0.5X;2}}O", "[H][2 h0.50 A0][O]"},
      {"x{\\A2;{\\H0.5X;23}}", "[x][23 h0.50 A2]"},
      {"a\\Lbc\\ld", "[a][bc U][d]"},
      {"a\\Obc\\od", "[a][bc O][d]"},
      {"一\n二\\P三", "[一]|[二]|[三]"},
      {"\\U+00A5\\U+D83D\\U+DE00", "[¥😀]"},
      {"{\\fArial|b1;x}y", "[xy]"},
      {"{\\H5;x}", "[x h0.50]"},   // absolute height 5 of a text 10 high
      {"a\\qb", "[a\\qb]"},         // not a code: kept as typed
      {"}{a", "[a]"},               // unbalanced braces do no harm
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseMTextContent(c.content, 10)), c.runs) << c.content;
}

}  // namespace
}  // namespace gridwright::exporting
