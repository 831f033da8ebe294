// AutoCAD's colour index: the table the outputs draw with, and the nearest index of a colour.
#include <gtest/gtest.h>

#include "engine/aci_colour.h"

namespace gridwright::engine {
namespace {

TEST(AciColourTest, FixedColoursHuesAndGreys) {
  EXPECT_EQ(AciColour(1), (Rgb{255, 0, 0}));
  EXPECT_EQ(AciColour(5), (Rgb{0, 0, 255}));
  EXPECT_EQ(AciColour(7), (Rgb{0, 0, 0}));  // black on paper
  EXPECT_EQ(AciColour(8), (Rgb{128, 128, 128}));
  EXPECT_EQ(AciColour(30), (Rgb{255, 128, 0}));   // hue 30 degrees, full value
  EXPECT_EQ(AciColour(174), (Rgb{0, 0, 128}));    // hue 240 degrees, half value
  EXPECT_EQ(AciColour(250), (Rgb{51, 51, 51}));
  EXPECT_EQ(AciColour(255), (Rgb{255, 255, 255}));
  for (int outside : {0, 256, -1}) EXPECT_EQ(AciColour(outside), Rgb{}) << outside;
}

TEST(AciColourTest, EveryIndexColourIsItsOwnNearest) {
  // Indexes that share a colour (1 and 10 are both pure red) give the lower one.
  for (int index = 1; index <= 255; ++index) {
    const int nearest = NearestAciColour(AciColour(index));
    EXPECT_EQ(AciColour(nearest), AciColour(index)) << index;
    EXPECT_LE(nearest, index) << index;
  }
}

TEST(AciColourTest, SheetColoursFindTheIndexTheEyeWouldPick) {
  struct Case {
    Rgb colour;
    int index;
  };
  const Case kCases[] = {
      {{0, 0, 0}, 7},          // black stays the paper's black
      {{16, 16, 16}, 7},       // near black
      {{255, 255, 255}, 255},  // white
      {{242, 242, 242}, 255},  // the lightest grey of the fill palette
      {{5, 99, 193}, 152},     // the hyperlink blue
      {{192, 0, 0}, 12},       // dark red
      {{0, 176, 80}, 112},     // the standard green
      {{112, 48, 160}, 204},   // purple
      {{255, 192, 0}, 40},     // orange-yellow
  };
  for (const Case& c : kCases)
    EXPECT_EQ(NearestAciColour(c.colour), c.index)
        << int(c.colour.red) << ',' << int(c.colour.green) << ',' << int(c.colour.blue);
}

TEST(AciColourTest, ColourNumbersSplitIntoChannels) {
  EXPECT_EQ(RgbOfColourNumber(255 + 256 * 128 + 65536 * 7), (Rgb{255, 128, 7}));
  EXPECT_EQ(RgbOfColourNumber(0), Rgb{});
}

}  // namespace
}  // namespace gridwright::engine
