/*
 * Checks where a text lands in its cell: the justification code, the insertion point and the width
 * of a multiline text. CellJustification returns the code for the command and leaves the cell's
 * own code in run.state.currentJustifyCode, so the tests call it before asking for an insertion
 * point and again after changing the alignment. TextInsertionX and TextInsertionY give distances
 * from the grid's left and top edges, with Y growing downwards. Unless a test changes them, the
 * margins are 2 and the scale is 1. The expected values are exact in binary, so floats are
 * compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/text/cell_justification.h"
#include "engine/text/text_placement.h"
#include "tests/text/text_test_run.h"

namespace gridwright::engine::testing {
namespace {

// Horizontal and vertical alignments share numbers: -4108 is both kCentre and kMiddle, and the
// vertical cases below reuse -4130 and kDistributed.
constexpr std::int32_t kGeneral = 1, kLeft = -4131, kCentre = -4108, kRight = -4152, kFill = 5, kJustify = -4130,
                       kAcross = 7, kDistributed = -4117;
constexpr std::int32_t kTop = -4160, kMiddle = -4108, kBottom = -4107;
constexpr std::int32_t kVertical = -4166;

// Column 3 starts at 30 and is 61 wide; row 3 starts 15 below the top and is 18.75 high.
struct PlacementRun : TextTestRun {
  // Column 2 alone puts column 3 at 30, and row 2 alone puts row 3 at 15, so the first row and
  // column add nothing. Sizes not set here stay 40 wide and 15 high. Remeasure has to follow a
  // change of sizes before positions are asked for.
  PlacementRun() : TextTestRun(5, 7) {
    run.grid.columnWidths[2] = 30;
    run.grid.columnWidths[3] = 61;
    run.grid.rowHeights[2] = 15;
    run.grid.rowHeights[3] = 18.75f;
    Remeasure();
  }
  // Writes the text again on each call but keeps the formatting: the tests set horizontal and
  // vertical through separate calls and need both.
  TextCell& Cell() { return sheet.Text(3, 3, u"ABC"); }
};

// Centre of the column: 30 + 61 / 2 = 60.5. Bottom less the margin: 15 + 18.75 - 2 = 31.75. The
// last argument of CellJustification selects the multiline form, so the same cell gives "C" for a
// single line and "BC" for multiline, while the stored code is "BC" either way.
TEST(CellJustification, ThePlacementExample) {
  PlacementRun t;
  t.Cell().horizontal = kCentre;
  t.Cell().vertical = kBottom;
  EXPECT_EQ(CellJustification(t.run, 3, 3, false), "C");
  EXPECT_EQ(t.run.state.currentJustifyCode, "BC");
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 60.5f);
  EXPECT_EQ(TextInsertionY(t.run, 3, 3, false), 31.75f);
  EXPECT_EQ(MTextWidth(t.run, 3, 3, 3, false), 0.0f);
  EXPECT_EQ(CellJustification(t.run, 3, 3, true), "BC");
}

TEST(CellJustification, GeneralAlignmentPutsNumbersRight) {
  struct Case {
    const char* name;
    host::ValueKind kind;
    std::u16string text;
    std::int32_t horizontal;
    std::string code;
  };
  // Under general alignment, numbers, dates and texts that read as numbers go right; other texts
  // and truth values go left. Fill behaves like general, while justify and an unknown value go
  // left even for a number.
  const std::vector<Case> cases = {
      {"number", host::ValueKind::Number, u"123", kGeneral, "BR"},
      {"text", host::ValueKind::Text, u"abc", kGeneral, "BL"},
      {"text that reads as a number", host::ValueKind::Text, u"-1,234.5E+3", kGeneral, "BR"},
      {"date", host::ValueKind::Date, u"2024/03/15", kGeneral, "BR"},
      {"truth value", host::ValueKind::Boolean, u"True", kGeneral, "BL"},
      {"fill is general", host::ValueKind::Number, u"1", kFill, "BR"},
      {"justify", host::ValueKind::Number, u"1", kJustify, "BL"},
      {"centre across", host::ValueKind::Text, u"a", kAcross, "BC"},
      {"distributed", host::ValueKind::Text, u"a", kDistributed, "BC"},
      {"unknown alignment", host::ValueKind::Number, u"1", 99, "BL"},
  };
  for (const Case& c : cases) {
    TextTestRun t(3, 3);
    TextCell& cell = c.kind == host::ValueKind::Text ? t.sheet.Text(2, 2, c.text) : t.sheet.Number(2, 2, 1, c.text, c.kind);
    cell.horizontal = c.horizontal;
    // The result is dropped on purpose: this table is about the code left in the state.
    CellJustification(t.run, 2, 2, true);
    EXPECT_EQ(t.run.state.currentJustifyCode, c.code) << c.name;
  }
}

TEST(CellJustification, AVerticalTextTurnsTheGridWithIt) {
  struct Case {
    std::int32_t horizontal, vertical;
    std::string code, multiline, singleLine;
  };
  // The turn swaps the two letters' roles. Horizontal left, centre, right become B, M, T, and
  // vertical top, middle, bottom become L, C, R: "TR" gives T from right and L from top, so "TL".
  // The single-line form shortens BC to C and BR to R, and 既定値 stands for BL, the default that
  // needs no justify option.
  const Case cases[] = {
      {kLeft, kTop, "TL", "BL", "既定値"},     {kCentre, kTop, "TC", "ML", "ML"},
      {kRight, kTop, "TR", "TL", "TL"},        {kLeft, kMiddle, "ML", "BC", "C"},
      {kCentre, kMiddle, "MC", "MC", "MC"},    {kRight, kMiddle, "MR", "TC", "TC"},
      {kLeft, kBottom, "BL", "BR", "R"},       {kCentre, kBottom, "BC", "MR", "MR"},
      {kRight, kBottom, "BR", "TR", "TR"},
      // Alignments that place a vertical text apart from a horizontal one.
      {kGeneral, kTop, "TC", "ML", "ML"},      {kJustify, kTop, "TC", "ML", "ML"},
      {kAcross, kTop, "TL", "BL", "既定値"},   {kFill, kTop, "TL", "BL", "既定値"},
      {kGeneral, -4130, "TC", "ML", "ML"},     {kGeneral, kDistributed, "MC", "MC", "MC"},
  };
  for (const Case& c : cases) {
    TextTestRun t(3, 3);
    // A number would go right under general alignment if it were horizontal; stacked, it is
    // centred instead.
    TextCell& cell = t.sheet.Number(2, 2, 1, u"1");
    cell.orientation = kVertical;
    cell.horizontal = c.horizontal;
    cell.vertical = c.vertical;
    EXPECT_EQ(CellJustification(t.run, 2, 2, true), c.multiline) << c.code;
    EXPECT_EQ(t.run.state.currentJustifyCode, c.code);
    EXPECT_EQ(CellJustification(t.run, 2, 2, false), c.singleLine) << c.code;
  }
}

// Top left inside the margins is 30 + 2 = 32 and 15 + 2 = 17, and the width loses both margins: 61
// - 2 - 2 = 57.
TEST(TextInsertion, JustifiedHorizontalTextWrapsWithinBothMargins) {
  PlacementRun t;
  t.Cell().horizontal = kJustify;
  t.Cell().vertical = kTop;
  EXPECT_EQ(CellJustification(t.run, 3, 3, true), "TL");
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 32.0f);
  EXPECT_EQ(TextInsertionY(t.run, 3, 3, false), 17.0f);
  EXPECT_EQ(MTextWidth(t.run, 3, 3, 3, false), 57.0f);

  // Justified vertical text: the centre of the column, no width.
  t.Cell().orientation = kVertical;
  // The stored code is still "TL" from the horizontal text, so it is renewed first.
  CellJustification(t.run, 3, 3, true);
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 60.5f);
  EXPECT_EQ(MTextWidth(t.run, 3, 3, 3, false), 0.0f);
}

TEST(TextInsertion, ACellNarrowerThanBothMarginsGetsNoWidth) {
  PlacementRun t;
  // 3 - 2 - 2 would be -1; the width stops at 0, which means no wrapping.
  t.run.grid.columnWidths[3] = 3;
  t.Remeasure();
  t.Cell().horizontal = kJustify;
  EXPECT_EQ(MTextWidth(t.run, 3, 3, 3, false), 0.0f);
}

TEST(TextInsertion, CentredAcrossSpansTheEmptyCentredNeighbours) {
  PlacementRun t;
  t.Cell().horizontal = kAcross;
  t.sheet.Format(3, 4).horizontal = kAcross;
  t.sheet.Format(3, 5).horizontal = kAcross;
  t.sheet.Format(3, 6).horizontal = kGeneral;
  t.sheet.Format(3, 7).horizontal = kAcross;  // beyond the cell that stops the span
  CellJustification(t.run, 3, 3, false);
  // Columns 3 to 5 count, 141 in all, so the centre is 30 + 70.5 = 100.5. The margins play no
  // part.
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 30.0f + (61.0f + 40.0f + 40.0f) / 2);

  // A neighbour with a value, or with an error value, ends the span; the error is left for
  // the walk to report.
  t.sheet.Text(3, 5, u"x").horizontal = kAcross;
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 30.0f + (61.0f + 40.0f) / 2);
  t.sheet.Error(3, 5).horizontal = kAcross;
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 30.0f + (61.0f + 40.0f) / 2);

  // The span runs to the grid's last column and no further.
  t.sheet.Format(3, 5) = TextCell{};
  // Column 7 still has its alignment from above, so filling 5 and 6 joins columns 3 to 7: 61 + 160
  // = 221, centre 140.5.
  t.sheet.Format(3, 5).horizontal = kAcross;
  t.sheet.Format(3, 6).horizontal = kAcross;
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 30.0f + (61.0f + 4 * 40.0f) / 2);
}

TEST(TextInsertion, MergedAreasUseTheirSummedSize) {
  PlacementRun t;
  TextCell& cell = t.Cell();
  cell.horizontal = kRight;
  cell.vertical = kMiddle;
  CellJustification(t.run, 3, 3, false);
  // Columns 3 ... 5 and rows 3 ... 5.
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 5, true), 30.0f + (61.0f + 40.0f + 40.0f) - 2);
  // A middle alignment takes half the summed height and no margin: 15 + 48.75 / 2 = 39.375.
  EXPECT_EQ(TextInsertionY(t.run, 3, 5, true), 15.0f + (18.75f + 15.0f + 15.0f) / 2);

  cell.horizontal = kJustify;
  // CellJustification has not run since the change to justify, so the width must follow the cell's
  // alignment, not the stored code: 141 - 4 = 137.
  EXPECT_EQ(MTextWidth(t.run, 3, 3, 5, true), 61.0f + 80.0f - 4);
}

TEST(TextInsertion, MarginsOfZeroPutTextsOnTheCellEdges) {
  PlacementRun t;
  t.fine.leftMargin = t.fine.rightMargin = t.fine.topMargin = t.fine.bottomMargin = 0;
  TextCell& cell = t.Cell();
  cell.horizontal = kLeft;
  cell.vertical = kTop;
  CellJustification(t.run, 3, 3, false);
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 30.0f);
  EXPECT_EQ(TextInsertionY(t.run, 3, 3, false), 15.0f);
  cell.horizontal = kRight;
  cell.vertical = kBottom;
  // The opposite corner needs its own code: 30 + 61 = 91 and 15 + 18.75 = 33.75.
  CellJustification(t.run, 3, 3, false);
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 91.0f);
  EXPECT_EQ(TextInsertionY(t.run, 3, 3, false), 33.75f);
}

TEST(TextInsertion, EverythingIsScaled) {
  PlacementRun t;
  t.run.drawing.drawingScale = 2;
  t.Cell().horizontal = kCentre;
  t.Cell().vertical = kBottom;
  CellJustification(t.run, 3, 3, false);
  EXPECT_EQ(TextInsertionX(t.run, 3, 3, 3, false), 121.0f);
  // The margin is scaled with the rest: (33.75 - 2) x 2 = 63.5, not 67.5 - 2.
  EXPECT_EQ(TextInsertionY(t.run, 3, 3, false), 63.5f);
}

}  // namespace
}  // namespace gridwright::engine::testing
