// How a border line of the sheet is stroked in a drawing that shows border styles: its dash
// pattern, its weight, and a double line as two parallel strokes. Shared by the DXF and the
// picture writers, so that both draw the same strokes.
//
// Sizes follow the sheet at 100 %: one pixel of the sheet is 0.75 point, and a drawing unit
// is `scale` times a point (the run's drawingScale).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/drawing.h"

namespace gridwright::exporting {

enum class StrokePattern : std::uint8_t { Continuous, Dash, MediumDash, Dot, DashDot, DashDotDot, SlantDashDot };
enum class StrokeWeight : std::uint8_t { Hair, Thin, Medium, Thick };

struct StrokeStyle {
  StrokePattern pattern = StrokePattern::Continuous;
  StrokeWeight weight = StrokeWeight::Thin;
  bool isDouble = false;
  friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// The style of a border look (unknown looks are thin continuous lines).
StrokeStyle StyleOfLook(const engine::BorderLook& look);

// A dash pattern in sheet pixels: dash lengths positive, gaps negative, a dot 0. Empty for a
// continuous line.
std::vector<float> PatternPixels(StrokePattern pattern);
std::string_view PatternName(StrokePattern pattern);  // the name of its line type, ASCII
inline constexpr std::array<StrokePattern, 6> kDashedPatterns{StrokePattern::Dash,    StrokePattern::MediumDash,
                                                              StrokePattern::Dot,     StrokePattern::DashDot,
                                                              StrokePattern::DashDotDot, StrokePattern::SlantDashDot};

// The line weight in points of the sheet (a pen's width).
float WeightPoints(StrokeWeight weight);

inline constexpr float kPointsPerPixel = 0.75f;

struct Stroke {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // y below the sheet's top
  StrokeStyle style;                     // isDouble false: each of a double's strokes is drawn alone
};

// Turns border lines into strokes, in the order they come. A double line becomes two strokes a
// sheet pixel either side of its middle. A later line that crosses or meets a double
// horizontal line leaves out the gap between its two strokes, as the sheet shows it: the
// horizontal lines come first in a run, so no vertical or diagonal line runs through a double
// horizontal one. (A horizontal line still crosses the gap of a double vertical line.)
class BorderStroker {
 public:
  explicit BorderStroker(float scale) : scale_(scale) {}

  void Stroke(const engine::BorderLine& line, const std::function<void(const exporting::Stroke&)>& out);

 private:
  void StrokeStretch(float x1, float y1, float x2, float y2, const StrokeStyle& style,
                     const std::function<void(const exporting::Stroke&)>& out);
  void CutAcrossDoubles(const exporting::Stroke& stroke, const std::function<void(const exporting::Stroke&)>& out);

  float scale_;
  // The double horizontal lines drawn so far: by y, their x spans.
  std::map<float, std::vector<std::pair<float, float>>> doubleRows_;
};

}  // namespace gridwright::exporting
