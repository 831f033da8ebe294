// Borders(k).LineStyle and .Weight read from borders.xls, after the reshaping.
#include <gtest/gtest.h>

#include <utility>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

using Border = std::pair<std::int32_t, std::int32_t>;  // LineStyle, Weight

const Border kNone{-4142, 2};

// The host's answer for each BIFF line-style code 0 ... 15 (14 and 15 are undefined).
const Border kByCode[16] = {
    kNone,         {1, 2},     {1, -4138}, {-4115, 2}, {-4118, 2}, {1, 4},      {-4119, 4}, {1, 1},
    {-4115, -4138}, {4, 2},    {4, -4138}, {5, 2},     {5, -4138}, {13, -4138}, kNone,      kNone,
};

class BordersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    book_ = OpenFixture("borders.xls").release();
    sheet_ = &PreparedSheet(*book_, "Borders");
  }
  static void TearDownTestSuite() {
    delete book_;
    book_ = nullptr;
  }

  static Border Edge(std::string_view a1, std::int32_t index) {
    const At at = Prepared(a1);
    return {sheet_->BorderLineStyle(at.row, at.column, index), sheet_->BorderWeight(at.row, at.column, index)};
  }
  static Border Edge(std::int32_t row, std::int32_t column, std::int32_t index) {
    return {sheet_->BorderLineStyle(row, column, index), sheet_->BorderWeight(row, column, index)};
  }

  static Workbook* book_;
  static Worksheet* sheet_;
};
Workbook* BordersTest::book_ = nullptr;
Worksheet* BordersTest::sheet_ = nullptr;

TEST_F(BordersTest, EveryLineStyleCodeOnItsOwnEdges) {
  for (int code = 0; code < 16; ++code) {
    const std::string cell = "B" + std::to_string(2 + 2 * code);
    SCOPED_TRACE(cell);
    for (std::int32_t index : {kEdgeLeft, kEdgeTop, kEdgeBottom, kEdgeRight}) {
      EXPECT_EQ(Edge(cell, index), kByCode[code]) << "edge " << index;
    }
    EXPECT_EQ(Edge(cell, kDiagonalDown), kNone);
    EXPECT_EQ(Edge(cell, kDiagonalUp), kNone);
  }
}

TEST_F(BordersTest, NeighboursReportTheSharedEdges) {
  for (int code = 0; code < 16; ++code) {
    const int row = 2 + 2 * code;
    SCOPED_TRACE("code " + std::to_string(code));
    // The cell below has no borders: its top is the bordered cell's bottom.
    EXPECT_EQ(Edge("B" + std::to_string(row + 1), kEdgeTop), kByCode[code]);
    // The cell above (from the second code on) has the bordered cell's top as its bottom.
    if (code > 0) {
      EXPECT_EQ(Edge("B" + std::to_string(row - 1), kEdgeBottom), kByCode[code]);
    }
    // Left and right neighbours: the label in column A and the empty column C.
    EXPECT_EQ(Edge("A" + std::to_string(row), kEdgeRight), kByCode[code]);
    EXPECT_EQ(Edge("C" + std::to_string(row), kEdgeLeft), kByCode[code]);
    // Diagonally adjacent cells share nothing.
    EXPECT_EQ(Edge("C" + std::to_string(row + 1), kEdgeTop), kNone);
  }
}

TEST_F(BordersTest, OwnEdgeWinsOverTheNeighboursSharedOne) {
  EXPECT_EQ(Edge("F2", kEdgeBottom), kByCode[1]);  // own thin, although F3's top is thick
  EXPECT_EQ(Edge("F3", kEdgeTop), kByCode[5]);     // own thick, although F2's bottom is thin
  EXPECT_EQ(Edge("H2", kEdgeRight), kByCode[6]);
  EXPECT_EQ(Edge("I2", kEdgeLeft), kByCode[6]);    // I2 has a record without borders
  EXPECT_EQ(Edge("H4", kEdgeRight), kByCode[4]);   // H4 has no record at all
  EXPECT_EQ(Edge("I4", kEdgeLeft), kByCode[4]);
}

TEST_F(BordersTest, BlankCellCarriesItsBorders) {
  for (std::int32_t index : {kEdgeLeft, kEdgeTop, kEdgeBottom, kEdgeRight}) EXPECT_EQ(Edge("K2", index), kByCode[2]);
  EXPECT_EQ(Edge("J2", kEdgeRight), kByCode[2]);
  EXPECT_EQ(Edge("L2", kEdgeLeft), kByCode[2]);
  EXPECT_EQ(Edge("K1", kEdgeBottom), kByCode[2]);
  EXPECT_EQ(Edge("K3", kEdgeTop), kByCode[2]);
}

TEST_F(BordersTest, DiagonalsUseTheOneDiagonalStyleAndAreNotShared) {
  struct Case {
    const char* cell;
    Border down;
    Border up;
  };
  const Case cases[] = {
      {"D2", kByCode[1], kNone},
      {"D4", kNone, kByCode[2]},
      {"D6", kByCode[3], kByCode[3]},
      {"D8", kNone, kNone},  // a style without either flag draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(Edge(c.cell, kDiagonalDown), c.down);
    EXPECT_EQ(Edge(c.cell, kDiagonalUp), c.up);
    for (std::int32_t index : {kEdgeLeft, kEdgeTop, kEdgeBottom, kEdgeRight}) EXPECT_EQ(Edge(c.cell, index), kNone);
  }
  for (const char* neighbour : {"D3", "C2", "E2", "D1"}) {
    SCOPED_TRACE(neighbour);
    EXPECT_EQ(Edge(neighbour, kDiagonalDown), kNone);
    EXPECT_EQ(Edge(neighbour, kDiagonalUp), kNone);
  }
}

TEST_F(BordersTest, MarginRowAndColumnReportOnlyTheSheetsTopAndLeftEdges) {
  // A1 (thick all round) is prepared cell (2, 2).
  EXPECT_EQ(Edge(1, 2, kEdgeBottom), kByCode[5]);
  EXPECT_EQ(Edge(2, 1, kEdgeRight), kByCode[5]);
  for (std::int32_t index = kDiagonalDown; index <= kEdgeRight; ++index) {
    EXPECT_EQ(Edge(1, 1, index), kNone) << "edge " << index;
  }
  EXPECT_EQ(Edge(1, 2, kEdgeTop), kNone);
  EXPECT_EQ(Edge(2, 1, kEdgeLeft), kNone);
  EXPECT_EQ(Edge(1, 3, kEdgeBottom), kNone);
}

}  // namespace
}  // namespace gridwright::host::testing
