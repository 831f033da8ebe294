// SVG and PNG pictures of the drawing, for a look at it before any CAD program is opened.
// The SVG is painted as the commands come; the PNG's commands are kept up to a budget and
// painted in bands at End(), past it painted as they come, so that the writer holds at most
// the picture and the budget. Each file appears only at End(), whole, and a run that stops
// early leaves earlier files of those names alone. Without files the drawing is kept
// (recorded()) for a preview painted with RenderImage.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/drawing.h"

class QImage;

namespace gridwright::picture {

struct PictureOptions {
  std::filesystem::path svgPath;  // empty: no SVG
  std::filesystem::path pngPath;  // empty: no PNG
  int pngWidth = 1600;            // pixels; a very tall sheet gets less, see PngScale
  bool fills = true;              // the cells' fills
  // The PNG's drawing is kept up to this many bytes and painted in bands at the end; past it
  // the PNG is painted as the drawing comes.
  std::size_t recordBudget = std::size_t{64} << 20;
};

// A picture file cannot be created or written; the message names the file.
class PictureWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RecordedDrawing;

// The largest side of a PNG and its largest area: a taller sheet is scaled to fit.
inline constexpr double kMaxPngSide = 16384;
inline constexpr double kMaxPngPixels = 50e6;

// Pixels per drawing unit for a PNG of the requested width, reduced where the image would
// exceed kMaxPngSide pixels on a side or kMaxPngPixels in all.
double PngScale(double areaWidth, double areaHeight, int requestedWidth);

// The drawing painted as an image (for the PNG, and for tests).
QImage RenderImage(const RecordedDrawing& drawing, int requestedWidth);

class PictureDrawing final : public engine::Drawing {
 public:
  explicit PictureDrawing(PictureOptions options);
  ~PictureDrawing() override;
  PictureDrawing(const PictureDrawing&) = delete;
  PictureDrawing& operator=(const PictureDrawing&) = delete;

  void Begin(const engine::DrawingPreamble& preamble) override;  // throws PictureWriteError
  void SwitchLayer(std::string_view layer) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Border(const engine::BorderLine& line) override;
  bool WantsFills() const override;
  void Fill(const engine::CellFill& fill) override;
  void Text(const engine::MultilineText& text) override;
  void Text(const engine::SingleLineText& text) override;
  void End() override;  // throws PictureWriteError

  const RecordedDrawing& recorded() const;
  // Whether Begin or End threw: the run reports an output that could not be written.
  bool failed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gridwright::picture
