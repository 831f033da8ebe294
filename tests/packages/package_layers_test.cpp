// The layers of the package reader on their own: colours and tints, references, texts,
// relationship targets, dates, and parts whose XML is refused.
#include <gtest/gtest.h>

#include "host/workbook.h"
#include "host/xlsx/cell_reference.h"
#include "host/xlsx/colors.h"
#include "host/xlsx/package_text.h"
#include "host/xlsx/relationships.h"
#include "host/xlsx/worksheet_part.h"
#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {
namespace {

// Only the lightness moves: a positive tint takes it that part of the way to white, a negative one
// scales it towards black. White at -0.15 has lightness 0.85, and 0.85 * 255 = 216.75 rounds to
// 217, which is D9 in each channel.
TEST(PackageColors, TintsLightenAndDarkenInHlsAsExcelShowsThem) {
  struct Case {
    std::uint32_t rgb;
    double tint;
    std::uint32_t expected;
  };
  // Excel's colour picker: the theme colour and its "lighter/darker" steps, written with the
  // tints Excel stores.
  const Case cases[] = {
      {0x4F81BD, 0, 0x4F81BD},
      {0x4F81BD, 0.3999755851924192, 0x95B3D7},   // Accent 1, lighter 40 %
      {0x000000, 0.499984740745262, 0x7F7F7F},    // Text 1, lighter 50 %
      {0xFFFFFF, -0.149998474074526, 0xD9D9D9},   // Background 1, darker 15 %
      {0xFFFFFF, -0.0499893185216834, 0xF2F2F2},  // Background 1, darker 5 %
      {0x000000, -0.5, 0x000000},                 // black cannot darken
      {0xFFFFFF, 1.0, 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTint(c.rgb, c.tint), c.expected) << std::hex << c.rgb << " " << c.tint;
}

TEST(PackageColors, ThemeIndexesTakeLightBeforeDark) {
  const ThemeColors theme = DefaultThemeColors();
  // The palette is all black, so an index looked up here instead of in the theme would turn the
  // white expected for index 0 into black.
  const std::array<std::uint32_t, 64> palette{};
  ColorSpec color;
  color.kind = ColorSpec::Kind::Theme;
  color.value = 0;  // lt1, the window colour
  EXPECT_EQ(ResolveColor(color, palette, theme), 0xFFFFFFu);
  color.value = 1;  // dk1
  EXPECT_EQ(ResolveColor(color, palette, theme), 0x000000u);
  color.value = 12;  // beyond the scheme: shown as automatic
  EXPECT_EQ(ResolveColor(color, palette, theme), std::nullopt);
  color.kind = ColorSpec::Kind::Auto;
  EXPECT_EQ(ResolveColor(color, palette, theme), std::nullopt);
}

TEST(PackageReferences, CellsAndAreasWithinTheGrid) {
  struct Case {
    const char* text;
    bool valid;
    std::int32_t row, column;
  };
  // The grid ends at row 1048576 and column XFD: with A as 1, the letters X, F and D give 24 * 676
  // + 6 * 26 + 4 = 16384, so XFE is one column too far.
  const Case cases[] = {
      {"A1", true, 1, 1},          {"$B$12", true, 12, 2},    {"xfd1048576", true, 1048576, 16384},
      {"XFE1", false, 0, 0},       {"A1048577", false, 0, 0}, {"A0", false, 0, 0},
      {"1A", false, 0, 0},         {"A", false, 0, 0},        {"AAAAA1", false, 0, 0},
      {"A1 ", false, 0, 0},        {"", false, 0, 0},         {"A123456789", false, 0, 0},
  };
  for (const Case& c : cases) {
    CellReference r;
    EXPECT_EQ(ParseCellReference(c.text, r), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ((std::pair{r.row, r.column}), (std::pair{c.row, c.column})) << c.text;
    }
  }
  CellReference first, last;
  ASSERT_TRUE(ParseAreaReference("B2:D5", first, last));
  EXPECT_EQ((std::pair{last.row, last.column}), (std::pair{5, 4}));
  // A single cell is an area whose corners coincide; the last column must drop from the 4 left by
  // D5 to 3.
  ASSERT_TRUE(ParseAreaReference("C3", first, last));
  EXPECT_EQ(last.column, 3);
  EXPECT_FALSE(ParseAreaReference("A1:XFE2", first, last));
  ASSERT_TRUE(ParseAreaReference("B:C", first, last));  // whole columns
  EXPECT_EQ((std::pair{first.row, last.row}), (std::pair{1, 1048576}));
  ASSERT_TRUE(ParseAreaReference("2:4", first, last));  // whole rows
  EXPECT_EQ((std::pair{first.column, last.column}), (std::pair{1, 16384}));
}

TEST(PackageTexts, EscapesAndSurrogatePairs) {
  EXPECT_EQ(PackageText("a_x000D_b"), u"a\rb");
  // The text is decoded once from left to right: the underscore made from _x005F_ is not read
  // again as the start of _x0041_, which would give A.
  EXPECT_EQ(PackageText("_x005F_x0041_"), u"_x0041_");  // an escaped underscore keeps what follows
  EXPECT_EQ(PackageText("_x00_ _xZZZZ_ _x0041"), u"_x00_ _xZZZZ_ _x0041");  // not escapes
  // The last character, U+20BB7, lies above U+FFFF and becomes the two UTF-16 units D842 and DFB7.
  EXPECT_EQ(PackageText("日本𠮷"), u"日本𠮷");
}

TEST(PackageRelationships, TargetsResolveInsideThePackageOnly) {
  // A relative target starts from the folder of the part that names it, here xl/, and a leading
  // slash starts from the package's root.
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "/xl/styles.xml"), "xl/styles.xml");
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "../customXml/item1.xml"), "customXml/item1.xml");
  EXPECT_EQ(ResolveTarget("", "xl/workbook.xml"), "xl/workbook.xml");
  // Two steps up from xl/ would leave the package; such a target, like one with a URL scheme,
  // gives an empty name rather than an error.
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "../../etc/passwd"), "");
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "file:///etc/passwd"), "");
  EXPECT_EQ(ResolveTarget("xl/workbook.xml", "http://example.invalid/a.xml"), "");
}

TEST(PackageDates, IsoDatesAsSerials) {
  struct Case {
    const char* text;
    bool date1904;
    double serial;
  };
  // Whole days are the integer part and the time is the fraction of a day: 12 hours 30 minutes are
  // 12.5 / 24 = 0.52083. In the 1904 system 1 January 1904 is day 0, so the next day is 1.
  const Case cases[] = {
      {"2024-03-15", false, 45366},
      {"2024-03-15T12:00:00Z", false, 45366.5},
      {"1900-02-28", false, 59},  // before the 29 February 1900 the 1900 system counts
      {"1900-03-01", false, 61},
      {"1904-01-02", true, 1},
      {"T06:00:00", false, 0.25},
      {"PT12H30M0S", false, 0.5208333333333334},  // a duration, as some writers store a time
  };
  for (const Case& c : cases) {
    double serial = -1;
    EXPECT_TRUE(IsoDateSerial(c.text, c.date1904, serial)) << c.text;
    EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
  }
  double serial = 0;
  EXPECT_FALSE(IsoDateSerial("15.03.2024", false, serial));
  EXPECT_FALSE(IsoDateSerial("2024-13-01", false, serial));
}

// Collects nothing: parsing alone is what is tested.
struct NoHandler final : XmlHandler {
  void Start(const XmlElement&) override {}
  void End(std::string_view, Ns) override {}
};

TEST(PackageXml, DocumentTypesAndMalformedPartsAreCorruptNamingThePart) {
  // The first two parts are well-formed and fall only because they declare a document type; the
  // others have crossed tags, an undeclared entity or no root element at all.
  const char* cases[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
      "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>",
      "<a><b></a>",
      "<a>&undefined;</a>",
      "",
  };
  for (const char* xml : cases) {
    NoHandler handler;
    try {
      ParseXmlBytes(xml, "xl/part.xml", handler);
      ADD_FAILURE() << "parsed: " << xml;
    } catch (const WorkbookReadError& e) {
      EXPECT_EQ(e.kind(), ReadErrorKind::Corrupt) << xml;
      EXPECT_NE(std::string(e.what()).find("xl/part.xml"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gridwright::host::xlsx
