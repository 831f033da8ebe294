// The plain DXF of the sample and of two fixtures as two real readers draw it, compared with
// our own PNG of the same conversion (compare_renders.py does the drawing and the measuring).
//
// Tolerances, at 800 pixels across the drawing and 3 pixels of slack (about one sheet pixel):
// - LibreCAD draws the lines where we do and the texts in its own stroke fonts: at least 80 %
//   of each render's ink lies near ink of the other.
// - ezdxf finds no font for the styles' TrueType file (msgothic.ttc is a Windows font) and
//   draws Japanese characters as its fallback's boxes: only the lines and Latin texts meet
//   ours, so at least 50 % of our ink and 70 % of its own.
// - Every fill colour covers within 0.8 to 1.25 times the share of the drawing it covers in ours.
// - LibreCAD's font for the style has every character of the texts (no tofu): its kst32b lacks
//   only the yen sign of the sample.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/convert_run.h"
#include "cli/exit_codes.h"
#include "export/picture/gui_application.h"

namespace gridwright::cli {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> OutputLines(const std::string& command) {
  std::vector<std::string> lines;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c != '\n') {
        line.push_back(static_cast<char>(c));
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  return lines;
}

TEST(Readers, DrawThePlainDxfAsOurPicture) {
  if (std::string(GRIDWRIGHT_PYTHON_WITH_EZDXF).empty() ||
      std::system((std::string(GRIDWRIGHT_PYTHON_WITH_EZDXF) + " -c 'import matplotlib' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no Python with ezdxf and matplotlib";
  picture::EnsureGuiApplication();
  const fs::path source = GRIDWRIGHT_SOURCE_DIR;
  const struct {
    fs::path workbook;
    int yenSigns;
  } cases[] = {{source / "samples" / "sample.xls", 1},
               {source / "tests" / "fixtures" / "xls" / "fills.xls", 0},
               {source / "tests" / "fixtures" / "xls" / "form_borders.xls", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook.filename().string());
    const fs::path dir = fs::temp_directory_path() / ("gridwright-readers-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ConvertOptions options;
    options.workbook = c.workbook.string();
    options.noScript = true;
    options.dxf = (dir / "drawing.dxf").string();
    options.png = (dir / "drawing.png").string();
    options.plainDxf = true;
    std::ostringstream out, err;
    ASSERT_EQ(RunConvert(options, out, err), kExitDone) << err.str();

    const auto facts = OutputLines(std::string(GRIDWRIGHT_PYTHON_WITH_EZDXF) + " " + GRIDWRIGHT_COMPARE_RENDERS_SCRIPT + " '" +
                           options.dxf + "' '" + options.png + "' '" + dir.string() + "' 2>/dev/null");
    bool librecad = false, ezdxf = false;
    for (const std::string& fact : facts) {
      SCOPED_TRACE(fact);
      std::istringstream in(fact);
      std::string kind, reader;
      in >> kind;
      if (kind == "ink") {
        double oursInTheirs = 0, theirsInOurs = 0;
        in >> reader >> oursInTheirs >> theirsInOurs;
        const bool isLibrecad = reader == "librecad";
        (isLibrecad ? librecad : ezdxf) = true;
        EXPECT_GE(oursInTheirs, isLibrecad ? 0.8 : 0.5);
        EXPECT_GE(theirsInOurs, isLibrecad ? 0.8 : 0.7);
      } else if (kind == "fill") {
        std::string colour;
        double ratio = 0;
        in >> reader >> colour >> ratio;
        EXPECT_GE(ratio, 0.8);
        EXPECT_LE(ratio, 1.25);
      } else if (kind == "tofu") {
        int tofu = -1;
        in >> tofu;
        EXPECT_LE(tofu, c.yenSigns);
      } else if (kind == "codes") {
        int codes = -1;
        in >> codes;
        EXPECT_EQ(codes, 0);
      }
    }
    EXPECT_TRUE(ezdxf);
    if (!librecad) std::printf("LibreCAD or pdftoppm is not installed: its render was not compared\n");
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace gridwright::cli
