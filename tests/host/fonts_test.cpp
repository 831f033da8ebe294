// Characters(k, 1).Font: formatting runs, the cell format's font, the palette (with a
// replaced entry), super/subscript and the four underline kinds.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

// A font as one comparable, readable text.
std::string Describe(const CharacterFont& f) {
  std::ostringstream out;
  // Name, bold and italic are left out, so a difference in those does not fail the cases here.
  out << "size " << f.size << ", color " << f.color << (f.superscript ? ", super" : "") << (f.subscript ? ", sub" : "")
      << ", underline " << f.underline;
  return out.str();
}

// Colours hold red in the low byte, then green, then blue, the reverse of the usual RRGGBB order:
// 255 is pure red and 0xFF0000 pure blue.
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kMaroon = 128;                     // default palette entry 16
constexpr std::int32_t kReplaced = 0x12 + 0x34 * 256 + 0x56 * 65536;  // PALETTE entry 10

// The defaults describe plain black text. The underline values are Excel's XlUnderlineStyle: -4142
// none, 2 single, -4119 double, 4 single accounting, 5 double accounting.
CharacterFont Font(float size, std::int32_t color = 0, std::int32_t underline = -4142, bool superscript = false,
                   bool subscript = false) {
  CharacterFont f;
  f.size = size;
  f.color = color;
  f.underline = underline;
  f.superscript = superscript;
  f.subscript = subscript;
  return f;
}

struct CharCase {
  const char* cell;
  std::int32_t first, last;  // character positions, from 1
  CharacterFont font;
};

// Asks for each position from first to last, both included, so a run that starts or ends one
// character off fails at that very position, which the message names. Positions count UTF-16
// units, as Characters does.
void ExpectFonts(const Worksheet& sheet, const std::vector<CharCase>& cases) {
  for (const CharCase& c : cases) {
    const At at = Prepared(c.cell);
    for (std::int32_t k = c.first; k <= c.last; ++k) {
      EXPECT_EQ(Describe(sheet.CharacterFontAt(at.row, at.column, k)), Describe(c.font)) << c.cell << " character " << k;
    }
  }
}

TEST(Fonts, RunsPaletteAndEscapements) {
  auto book = OpenFixture("rich_text.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Rich");
  // The ten characters of B2 form five pairs, each with its own look, so every second position is
  // a run boundary. In B14 the first two ranges both read as colour 0 although their stored
  // colours differ in kind.
  ExpectFonts(sheet, {
                         // "普通色付上付下付赤字"
                         {"B2", 1, 2, Font(10)},
                         {"B2", 3, 4, Font(10, kReplaced)},
                         {"B2", 5, 6, Font(10, 0, -4142, true, false)},
                         {"B2", 7, 8, Font(10, 0, -4142, false, true)},
                         {"B2", 9, 10, Font(14, kRed)},
                         // "𠮷野家": the surrogate pair takes positions 1 and 2
                         {"B12", 1, 2, Font(10)},
                         {"B12", 3, 4, Font(20, kBlue)},
                         // system colour, automatic colour, fixed colour 5
                         {"B14", 1, 3, Font(10)},
                         {"B14", 4, 7, Font(10)},
                         {"B14", 8, 12, Font(10, kYellow)},
                     });
}

TEST(Fonts, UnderlineKindsAndSizes) {
  auto book = OpenFixture("rich_text.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Rich");
  // Each character has its own size as well as its own underline, so a run applied one position
  // off cannot pass by chance.
  ExpectFonts(sheet, {
                         {"B4", 1, 1, Font(8, 0, -4142)},
                         {"B4", 2, 2, Font(9, 0, 2)},
                         {"B4", 3, 3, Font(10, 0, -4119)},
                         {"B4", 4, 4, Font(12, 0, 4)},
                         {"B4", 5, 5, Font(16, 0, 5)},
                     });
}

TEST(Fonts, CellsWithoutRunsUseTheCellFormatsFont) {
  auto book = OpenFixture("rich_text.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Rich");
  // The ranges cover the whole text of each cell: "123.5" has five characters and "True" has four.
  // With no runs, every position must give the same font.
  ExpectFonts(sheet, {
                         {"B6", 1, 2, Font(14, kRed, -4119)},  // text
                         {"B8", 1, 5, Font(16, kMaroon)},      // the number 123.5
                         {"B10", 1, 4, Font(12, kBlue)},       // the truth value "True"
                     });
}

TEST(Fonts, LibreOfficeRunsBackToTheCellFont) {
  auto book = OpenFixture("lo_form.xls");
  const Worksheet& sheet = PreparedSheet(*book, "文字");
  // "本日の重要事項：H2O と m3、二重下線、大"
  ExpectFonts(sheet, {
                         {"B2", 1, 3, Font(11)},
                         {"B2", 4, 5, Font(11, kRed)},
                         {"B2", 6, 9, Font(11)},
                         {"B2", 10, 10, Font(11, 0, -4142, false, true)},
                         {"B2", 11, 15, Font(11)},
                         {"B2", 16, 16, Font(11, 0, -4142, true, false)},
                         {"B2", 17, 17, Font(11)},
                         {"B2", 18, 21, Font(11, 0, -4119)},
                         {"B2", 22, 22, Font(11)},
                         {"B2", 23, 23, Font(16)},
                         {"F5", 1, 7, Font(14, kBlue, 2)},  // 12345.5
                     });
}

TEST(Fonts, RunsOfAStringAcrossContinueRecords) {
  auto book = OpenFixture("long_strings.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Long");
  const At at = Prepared("A3");
  // 4000 "x" in the cell font, then run i (0 ... 39) from position 4001 + 2i: size 8 + i % 5,
  // colour index 8 + i % 8 of the default palette.
  const std::int32_t colours[8] = {0, 0xFFFFFF, kRed, 0x00FF00, kBlue, kYellow, 0xFF00FF, 0xFFFF00};
  EXPECT_EQ(Describe(sheet.CharacterFontAt(at.row, at.column, 1)), Describe(Font(10)));
  // Position 4000 is the last before the first run, so this pins the boundary from the left; run 0
  // at 4001 pins it from the right.
  EXPECT_EQ(Describe(sheet.CharacterFontAt(at.row, at.column, 4000)), Describe(Font(10)));
  for (int i = 0; i < 40; ++i) {
    // For i = 13 the size is 8 + 3 = 11 and the colour is entry 5, yellow, at positions 4027 and
    // 4028. Sizes repeat after 5 runs and colours after 8, so no two of the 40 runs look alike and
    // a skipped or shifted run shows.
    const std::string expected = Describe(Font(static_cast<float>(8 + i % 5), colours[i % 8]));
    EXPECT_EQ(Describe(sheet.CharacterFontAt(at.row, at.column, 4001 + 2 * i)), expected) << "run " << i;
    EXPECT_EQ(Describe(sheet.CharacterFontAt(at.row, at.column, 4002 + 2 * i)), expected) << "run " << i;
  }
}

}  // namespace
}  // namespace gridwright::host::testing
