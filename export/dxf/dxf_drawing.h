// The drawing as a DXF file that any CAD program reads: release 2000 (AC1015) in code page
// 932, stated by $DWGCODEPAGE ANSI_932. The sheet's y below its top becomes the negative y
// of the file, as in the script. The file appears only when End() has written all of it; a
// run that stops early leaves any earlier file of that name as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/drawing.h"

namespace gridwright::dxf {

// The file cannot be created or written; the message names the file and the reason.
class DxfWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DxfDrawing final : public engine::Drawing {
 public:
  explicit DxfDrawing(std::filesystem::path path);
  ~DxfDrawing() override;
  DxfDrawing(const DxfDrawing&) = delete;
  DxfDrawing& operator=(const DxfDrawing&) = delete;

  void Begin(const engine::DrawingPreamble& preamble) override;  // throws DxfWriteError
  void SwitchLayer(std::string_view layer) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Text(const engine::MultilineText& text) override;
  void Text(const engine::SingleLineText& text) override;
  void End() override;  // throws DxfWriteError

  // Whether Begin or End threw: the run reports an output that could not be written.
  bool failed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gridwright::dxf
