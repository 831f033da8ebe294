// The files a run from the window writes besides scriptC.scr: the DXF, PNG and SVG of the same
// drawing, named after the workbook and the sheet, in the folder of the user's choice.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawing.h"
#include "ui/window_preferences.h"

namespace gridwright::dxf {
class DxfDrawing;
}
namespace gridwright::picture {
class PictureDrawing;
}

namespace gridwright::ui {

inline constexpr int kPngWidth = 1600;

class RunOutputs {
 public:
  // `viewerDxf`: a DXF is wanted even if the choice has none, to open in the desktop's CAD
  // program when no AutoCAD can be started; it goes beside the script as scriptC.dxf.
  RunOutputs(const OutputChoice& choice, const std::filesystem::path& programDirectory, const std::string& workbook,
             const std::string& sheet, bool viewerDxf);
  ~RunOutputs();
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  std::vector<engine::Drawing*> drawings() const;
  // In the order DXF, PNG, SVG, as the run writes them.
  const std::vector<std::filesystem::path>& files() const { return files_; }
  const std::filesystem::path& dxf() const { return dxfPath_; }
  bool failed() const;

 private:
  std::unique_ptr<dxf::DxfDrawing> dxf_;
  std::unique_ptr<picture::PictureDrawing> picture_;
  std::filesystem::path dxfPath_;
  std::vector<std::filesystem::path> files_;
};

// "<workbook's name without extension>_<sheet>.<extension>", with the characters a file name
// cannot hold replaced by "_".
std::string OutputFileName(const std::string& workbook, const std::string& sheet, const char* extension);

}  // namespace gridwright::ui
