// The pictures of hand-made drawings, judged by where their ink falls.
#include <QImage>
#include <QSvgRenderer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "export/picture/gui_application.h"
#include "export/picture/picture_drawing.h"
#include "export/picture/picture_painter.h"
#include "export/picture/recorded_drawing.h"

namespace gridwright::picture {
namespace {

namespace fs = std::filesystem;

// The default sheet of 200 by 200 leaves 100 units on every side of the point (100, 100) where the
// text helpers place their words, so ink can fall either way and still be on the picture. The
// layer names are the ones the tests switch to or push.
engine::DrawingPreamble Preamble(float width = 200, float height = 200) {
  engine::DrawingPreamble p;
  p.textLayer = "文字";
  p.lineLayer = "罫線";
  p.horizontalTextStyle = "Standard";
  p.verticalTextStyle = "@Standard";
  p.font = "ＭＳ Ｐゴシック";
  p.width = width;
  p.height = height;
  return p;
}

// The ink of a picture in drawing units: the box around every pixel that is not white, or
// only around the reddish ones.
struct Ink {
  QRectF box;
  // While this is false the box is a null rectangle at (0, 0), which can satisfy an upper bound by
  // accident.
  bool any = false;
};

class PictureRenderTest : public ::testing::Test {
 protected:
  // Qt needs a GUI application object before it can paint text, even into an image. This runs
  // before each test, so the call has to bear repetition.
  void SetUp() override { EnsureGuiApplication(); }

  // Renders at 800 pixels across, finds the outermost ink pixels and maps them back through the
  // picture's area, so the tests can compare in drawing units. Were the area 200 wide, the scale
  // would be 4 and a pixel a quarter of a unit.
  Ink InkOf(const RecordedDrawing& drawing, bool onlyRed = false) {
    const QImage image = RenderImage(drawing, 800);
    const QRectF area = PictureArea(drawing);
    const double scale = image.width() / area.width();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The lightness limit drops the pale fringe of smoothed edges. Pure red has a lightness of
        // about 127, so coloured ink still counts when all ink is asked for.
        const bool ink = onlyRed ? (c.red() > 150 && c.green() < 100 && c.blue() < 100) : c.lightness() < 160;
        if (!ink) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (right < 0) return {};
    // The + 1 takes in the far edge of the last pixel, so a single inked pixel gives a box one
    // pixel wide rather than an empty one.
    return {QRectF(QPointF(area.left() + left / scale, area.top() + top / scale),
                   QPointF(area.left() + (right + 1) / scale, area.top() + (bottom + 1) / scale)),
            true};
  }

  static RecordedDrawing With(RecordedText text) {
    RecordedDrawing d;
    d.preamble = Preamble();
    d.layers.push_back("文字");
    text.layer = 1;
    d.texts.push_back(std::move(text));
    return d;
  }
  // Places the text at (100, 100) with a height of 10 and no wrapping width; the bounds in the
  // tests are built on these numbers.
  static RecordedText Multiline(std::string justification, std::string content, int angle = 0,
                                std::string style = "Standard") {
    return {true, 100, 100, 10, 0, angle, std::move(justification), std::move(style), "1.0x", std::move(content), 0};
  }
  static RecordedText SingleLine(std::string justification, std::string content) {
    return {false, 100, 100, 10, 0, 0, std::move(justification), "Standard", "", std::move(content), 0};
  }
};

TEST_F(PictureRenderTest, TextsSitOnTheSideOfTheirPointThatTheirJustificationNames) {
  struct Case {
    RecordedText text;
    bool leftOfPoint, abovePoint;
  };
  // The y axis points down, so ink above the point has the smaller y. The justification 既定値 is
  // expected to act as bottom left does.
  const Case cases[] = {
      {Multiline("TL", "日本"), false, false},  {Multiline("TR", "日本"), true, false},
      {Multiline("BL", "日本"), false, true},   {Multiline("BR", "日本"), true, true},
      {SingleLine("既定値", "日本"), false, true}, {SingleLine("R", "日本"), true, true},
      {SingleLine("TL", "日本"), false, false},  {SingleLine("BR", "日本"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.justification + (c.text.multiline ? " multiline" : " single-line"));
    const Ink ink = InkOf(With(c.text));
    // Without this an empty picture would pass the left and above checks, since the right and
    // bottom of a null box are 0.
    ASSERT_TRUE(ink.any);
    if (c.leftOfPoint) EXPECT_LE(ink.box.right(), 100.5); else EXPECT_GE(ink.box.left(), 99.5);
    // Kanji reach a little above the capitals whose height the text's height is.
    if (c.abovePoint) EXPECT_LE(ink.box.bottom(), 102); else EXPECT_GE(ink.box.top(), 98);
    // About two characters of a text 10 high.
    EXPECT_GT(ink.box.width(), 15);
    EXPECT_LT(ink.box.width(), 40);
  }
  // Centred words straddle the point.
  for (const auto& text : {Multiline("MC", "日本語"), SingleLine("C", "日本語"), SingleLine("MC", "日本語")}) {
    SCOPED_TRACE(text.justification);
    // No check for missing ink is needed here: a null box has its centre at 0, which is 100 away
    // from the expected value.
    const Ink ink = InkOf(With(text));
    EXPECT_NEAR(ink.box.center().x(), 100, 2);
  }
}

TEST_F(PictureRenderTest, VerticalTextRunsDownFromItsPoint) {
  const Ink ink = InkOf(With(Multiline("BL", "縦書き", 270, "@Standard")));
  ASSERT_TRUE(ink.any);
  // Three characters in a column are about three times as tall as wide; set in a row they would
  // give about a third.
  EXPECT_GT(ink.box.height(), 2.5 * ink.box.width());
  EXPECT_GE(ink.box.top(), 99.5);
}

TEST_F(PictureRenderTest, FormatCodesChangeTheInk) {
  // The uncoloured text shows that the red filter ignores black ink, which gives the next check
  // its meaning.
  EXPECT_FALSE(InkOf(With(Multiline("TL", "赤")), true).any);
  EXPECT_TRUE(InkOf(With(Multiline("TL", "\\C1;赤")), true).any);

  // An underline reaches below the base line of letters without descenders.
  const Ink plain = InkOf(With(Multiline("TL", "AB")));
  const Ink underlined = InkOf(With(Multiline("TL", "\\LAB\\l")));
  EXPECT_GT(underlined.box.bottom(), plain.box.bottom() + 1);
  // An overline reaches above the capitals.
  EXPECT_LT(InkOf(With(Multiline("TL", "\\OAB\\o"))).box.top(), plain.box.top() - 1);

  // A superscript sits high and small, a subscript low and small.
  const Ink sup = InkOf(With(Multiline("TL", "{\\A2;{\\H0.5X;2}}")));
  const Ink sub = InkOf(With(Multiline("TL", "{\\A0;{\\H0.5X;2}}")));
  const Ink full = InkOf(With(Multiline("TL", "2")));
  EXPECT_NEAR(sup.box.height(), full.box.height() / 2, 1.5);
  EXPECT_NEAR(sup.box.top(), full.box.top(), 1);
  EXPECT_LT(sup.box.bottom(), full.box.bottom() - 3);
  EXPECT_NEAR(sub.box.bottom(), full.box.bottom(), 1);
  EXPECT_GT(sub.box.top(), full.box.top() + 3);

  // Escaped braces are drawn; a group's braces are not.
  EXPECT_GT(InkOf(With(Multiline("TL", "\\{\\}"))).box.width(), 3);
  EXPECT_FALSE(InkOf(With(Multiline("TL", "{}"))).any);
}

TEST_F(PictureRenderTest, LinesKeepTheirPlaceAndAWidthWrapsText) {
  RecordedDrawing d;
  d.preamble = Preamble(100, 50);
  d.layers.push_back("罫線");
  d.lines.push_back({10, 20, 90, 20, 1, {}});
  const Ink ink = InkOf(d);
  EXPECT_NEAR(ink.box.left(), 10, 1);
  EXPECT_NEAR(ink.box.right(), 90, 1);
  EXPECT_NEAR(ink.box.center().y(), 20, 1);

  auto wrapped = Multiline("TL", "あいうえおかきくけこさしすせそ");
  // Fifteen kana of about 10 units each need some 150 units, so a width of 50 forces at least
  // three lines. The right limit of 151 is the point at 100 plus the width and one unit of slack;
  // unwrapped, the text would reach about 250.
  wrapped.width = 50;
  const Ink box = InkOf(With(wrapped));
  EXPECT_LE(box.box.right(), 151);
  EXPECT_GT(box.box.height(), 30);  // three lines or more
}

class PictureFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal that follows clears what an earlier run with the same id left behind.
    dir_ = fs::temp_directory_path() / ("gridwright-picture-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PictureFilesTest, WritesSvgAndPngOfTheRequestedWidth) {
  PictureDrawing picture({dir_ / "表.svg", dir_ / "表.png", 640});
  picture.Begin(Preamble(300, 100));
  picture.SwitchLayer("罫線");
  picture.Line(0, 0, 300, 0);
  picture.SwitchLayer("文字");
  picture.Text(engine::MultilineText{2, 2, "TL", 0, "Standard", 7.7f, "1.0x", 0, "見積書"});
  picture.End();

  const QImage png(QString::fromStdString((dir_ / "表.png").string()));
  EXPECT_EQ(png.width(), 640);
  QSvgRenderer svg(QString::fromStdString((dir_ / "表.svg").string()));
  EXPECT_TRUE(svg.isValid());
  // The view box is in drawing units, so it follows the picture's area and not the 640 pixels
  // asked for the PNG.
  EXPECT_NEAR(svg.viewBoxF().width(), PictureArea(picture.recorded()).width(), 0.01);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // no part files
}

TEST_F(PictureFilesTest, UnwritableFolderFailsAtBeginAndAnEarlyStopLeavesNoFile) {
  PictureDrawing missing({dir_ / "none" / "a.svg", {}, 100});
  EXPECT_THROW(missing.Begin(Preamble()), PictureWriteError);
  {
    // The inner scope destroys the drawing without a call to End, before the folder is inspected.
    PictureDrawing stopped({dir_ / "a.svg", dir_ / "a.png", 100});
    stopped.Begin(Preamble());
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PictureFilesTest, APngPaintedAsItComesMatchesOnePaintedInBands) {
  // A budget of nothing paints from the first command on; the default keeps the drawing and
  // paints it in bands at the end. Both give the same picture but for the seams of the bands.
  const auto draw = [this](const char* name, std::size_t budget) {
    PictureOptions options{{}, dir_ / name, 600, true, budget};
    PictureDrawing picture(options);
    picture.Begin(Preamble(300, 400));
    picture.Fill({10, 10, 100, 50, 255});
    picture.SwitchLayer("罫線");
    const engine::BorderStretch row[] = {{{1, 2}, 150, 60}, {{-4119, 4}, 300, 60}};
    picture.Border({0, 60, 300, 60, row});
    // The lines run from y = 60 to 391.5, nearly the whole height of 400, so differences between
    // the two ways of painting would show anywhere down the sheet.
    for (int i = 0; i < 40; ++i) picture.Line(0, 60 + 8.5f * static_cast<float>(i), 300, 60 + 8.5f * static_cast<float>(i));
    picture.SwitchLayer("文字");
    picture.Text(engine::MultilineText{2, 2, "TL", 0, "Standard", 7.7f, "1.0x", 0, "見積\\C1;書"});
    picture.End();
    // One common format without transparency lets the pixel values be compared directly. The file
    // is complete only after End.
    return QImage(QString::fromStdString((dir_ / name).string())).convertToFormat(QImage::Format_RGB32);
  };
  const QImage live = draw("live.png", 0);
  const QImage banded = draw("banded.png", std::size_t{64} << 20);
  // The loop reads both images at the same coordinates, so it must not start when their sizes
  // differ.
  ASSERT_EQ(live.size(), banded.size());
  int differing = 0;
  for (int y = 0; y < live.height(); ++y)
    for (int x = 0; x < live.width(); ++x) differing += live.pixel(x, y) != banded.pixel(x, y);
  // Half a percent of the pixels may differ for the seams: in an image of 600 by 800, fewer than
  // 2,400.
  EXPECT_LT(differing, live.width() * live.height() / 200);
  // At about 2 pixels a unit this is near (45, 25) in the drawing, inside the fill and above the
  // first line at y = 60.
  EXPECT_EQ(live.pixel(90, 50), qRgb(255, 0, 0));  // the fill, under no line
}

TEST(PngScale, AVeryTallSheetIsScaledDownToStayWithinLimits) {
  EXPECT_DOUBLE_EQ(PngScale(1000, 500, 2000), 2.0);
  // The width alone would give 1600 / 2000 = 0.8, an image of 1,600 by 32,000 or 51.2 million
  // pixels. That exceeds the 50 million checked below, so the scale has to come out at about 0.79
  // or less.
  const double tall = PngScale(2000, 40000, 1600);  // 3,000 rows of a 40-column table
  EXPECT_LE(40000 * tall, kMaxPngSide);
  EXPECT_LE(2000 * tall * 40000 * tall, 50e6 * 1.000001);
}

}  // namespace
}  // namespace gridwright::picture
