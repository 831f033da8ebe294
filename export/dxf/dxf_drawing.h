// The drawing as a DXF file that any CAD program reads: release 2000 (AC1015) in pure ASCII,
// every other character as "\U+XXXX"; $DWGCODEPAGE ANSI_932 tells AutoCAD which big fonts a
// drawing of Japanese texts wants. The sheet's y below its top becomes the negative y of the
// file, as in the script.
//
// The file is written as it is drawn: its memory does not grow with the drawing. It appears
// only when End() has written all of it; a run that stops early leaves any earlier file of
// that name as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/drawing.h"
#include "export/common/text_layout.h"

namespace gridwright::dxf {

// The file cannot be created or written; the message names the file and the reason.
class DxfWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DxfProfile {
  Full,   // multiline texts as MTEXT with their inline format codes, as the script carries them
  Plain,  // no inline codes: each run of one look its own TEXT, underlines as LINEs
};

// What the text styles of the file are called.
enum class DxfStyleNames {
  Readers,  // "kst32b" and "unicode": the names LibreCAD and QCAD look their Japanese fonts up by
  Script,   // the script's style names
};

struct DxfOptions {
  std::filesystem::path path;
  DxfProfile profile = DxfProfile::Full;
  DxfStyleNames styleNames = DxfStyleNames::Readers;
  bool fills = true;             // the cells' fills as solid hatches
  std::string fillLayer = "FILL";
  // The plain profile places its runs by the pictures' layout, with the metrics of a font of
  // the drawing ("@" and the font for the vertical style). Needed for DxfProfile::Plain.
  std::function<std::unique_ptr<exporting::LayoutMetrics>(const std::string& font)> layoutMetrics;
};

class DxfDrawing final : public engine::Drawing {
 public:
  explicit DxfDrawing(DxfOptions options);
  explicit DxfDrawing(std::filesystem::path path);  // the default options
  ~DxfDrawing() override;
  DxfDrawing(const DxfDrawing&) = delete;
  DxfDrawing& operator=(const DxfDrawing&) = delete;

  void Begin(const engine::DrawingPreamble& preamble) override;  // throws DxfWriteError
  void SwitchLayer(std::string_view layer) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Border(const engine::BorderLine& line) override;
  bool WantsFills() const override;
  void Fill(const engine::CellFill& fill) override;
  void Text(const engine::MultilineText& text) override;
  void Text(const engine::SingleLineText& text) override;
  void End() override;  // throws DxfWriteError

  // Whether a write failed: the run reports an output that could not be written.
  bool failed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gridwright::dxf
