/*
 * Decides which files a run writes besides the script and creates the writers for them. The
 * constructor settles the paths and fills files_; drawings() lends the writers to the run, and
 * failed() asks them afterwards.
 */
#include "ui/run_outputs.h"

#include "export/dxf/dxf_drawing.h"
#include "export/picture/picture_drawing.h"

namespace gridwright::ui {

std::string OutputFileName(const std::string& workbook, const std::string& sheet, const char* extension) {
  std::string name = std::filesystem::path(workbook).stem().string() + "_" + sheet;
  // A separator in the sheet name would lead into another folder once joined to the path:
  // "plan.v2.xls" with sheet "A/B" becomes "plan.v2_A_B.dxf".
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  return name + "." + extension;
}

RunOutputs::RunOutputs(const OutputChoice& choice, const std::filesystem::path& programDirectory,
                       const std::string& workbook, const std::string& sheet, bool viewerDxf) {
  const std::filesystem::path folder =
      choice.folder.isEmpty() ? programDirectory : std::filesystem::path(choice.folder.toStdString());
  // The user's own DXF comes first and also serves the viewer, so at most one DXF is written.
  if (choice.dxf) {
    dxfPath_ = folder / OutputFileName(workbook, sheet, "dxf");
  } else if (viewerDxf) {
    dxfPath_ = programDirectory / "scriptC.dxf";
  }
  if (!dxfPath_.empty()) {
    dxf_ = std::make_unique<dxf::DxfDrawing>(dxfPath_);
    files_.push_back(dxfPath_);
  }
  picture::PictureOptions pictures;
  if (choice.png) pictures.pngPath = folder / OutputFileName(workbook, sheet, "png");
  if (choice.svg) pictures.svgPath = folder / OutputFileName(workbook, sheet, "svg");
  pictures.pngWidth = kPngWidth;
  if (!pictures.pngPath.empty()) files_.push_back(pictures.pngPath);
  if (!pictures.svgPath.empty()) files_.push_back(pictures.svgPath);
  // One writer produces both pictures.
  if (!pictures.pngPath.empty() || !pictures.svgPath.empty()) picture_ = std::make_unique<picture::PictureDrawing>(pictures);
}

// Defined here, where the writers' types are complete, as unique_ptr needs for deleting them.
RunOutputs::~RunOutputs() = default;

// The pointers stay owned by this object, which has to outlive their use.
std::vector<engine::Drawing*> RunOutputs::drawings() const {
  std::vector<engine::Drawing*> drawings;
  if (dxf_) drawings.push_back(dxf_.get());
  if (picture_) drawings.push_back(picture_.get());
  return drawings;
}

bool RunOutputs::failed() const { return (dxf_ && dxf_->failed()) || (picture_ && picture_->failed()); }

}  // namespace gridwright::ui
