// The error-value stop of the vertical lines over the host's own workbook model, where the
// error comes from a formula's cached result and the reshaping has moved every cell.
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "host/model/workbook_builder.h"
#include "tests/lines/line_test_run.h"
#include "host/conversion_reshape.h"

namespace gridwright::engine {
namespace {

using testing::Lines;

struct PreparedModelSheet {
  explicit PreparedModelSheet(host::WorkbookBuilder& builder) : book(builder.Build()) {
    sheet = &book->Worksheets("表");
    host::ReshapeForConversion(*sheet);
  }
  std::unique_ptr<host::Workbook> book;
  host::Worksheet* sheet = nullptr;
};

TEST(ModelSheetErrorValue, FormulaErrorBesideARightBorderEndsTheProgramAfterWhatWasWritten) {
  host::WorkbookBuilder builder;
  host::CellFormatSpec rightBorder;
  rightBorder.borders.right = 1;
  const int format = builder.AddCellFormat(rightBorder);
  builder.AddSheet(u"表").Blank(1, 1, format).Blank(3, 2, format).FormulaError(3, 3, 0x2A);
  PreparedModelSheet prepared(builder);

  testing::LineTestRun t(4, 3);
  t.run.state.worksheet = prepared.sheet;
  EXPECT_THROW(DrawVerticalRules(t.run), ApplicationEnded);
  // A1's right edge (prepared (2,2)) was drawn; B3's (prepared (4,3)) is first asked at the visit
  // of the cell above it.
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 40,-0 40,-15"}));
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text, "2行2列 (B2) のセルにエラー値が存在します。\r修正または削除してください。");
  EXPECT_TRUE(t.ui.applicationEnded);
}

}  // namespace
}  // namespace gridwright::engine
