/*
 * Turns the border lines of a sheet into plain strokes and supplies the dash pattern, line type
 * name and width that belong to a stroke's style. BorderStroker walks a line stretch by stretch,
 * splits a double stretch into two thin strokes and hands each result to the caller's callback.
 * Horizontal double stretches are remembered by their y, and later strokes that are not horizontal
 * are cut where they pass one, so the order of the lines decides what gets cut. The rows stay for
 * the life of the stroker, so a second drawing needs a stroker of its own.
 */
#include "export/common/border_strokes.h"

#include <algorithm>
#include <cmath>

namespace gridwright::exporting {

StrokeStyle StyleOfLook(const engine::BorderLook& look) {
  StrokeWeight weight = StrokeWeight::Thin;
  switch (look.weight) {
    case 1: weight = StrokeWeight::Hair; break;
    case -4138: weight = StrokeWeight::Medium; break;
    case 4: weight = StrokeWeight::Thick; break;
    default: break;
  }
  switch (look.lineStyle) {
    // The plain dash is the one pattern that depends on the weight: medium takes 9 on, 3 off
    // instead of 3 on, 1 off.
    case -4115: return {weight == StrokeWeight::Medium ? StrokePattern::MediumDash : StrokePattern::Dash, weight, false};
    case -4118: return {StrokePattern::Dot, weight, false};
    case 4: return {StrokePattern::DashDot, weight, false};
    case 5: return {StrokePattern::DashDotDot, weight, false};
    case 13: return {StrokePattern::SlantDashDot, weight, false};
    case -4119: return {StrokePattern::Continuous, StrokeWeight::Thin, true};
    default: return {StrokePattern::Continuous, weight, false};
  }
}

// A pattern that is not empty begins with a dash and ends with a gap, so it can be repeated end to
// end: DashDot spans 9 + 3 + 3 + 3 = 18 pixels.
std::vector<float> PatternPixels(StrokePattern pattern) {
  // The sheet's own patterns at 100 %, in pixels.
  switch (pattern) {
    case StrokePattern::Continuous: return {};
    case StrokePattern::Dash: return {3, -1};
    case StrokePattern::MediumDash: return {9, -3};
    case StrokePattern::Dot: return {1, -1};
    case StrokePattern::DashDot: return {9, -3, 3, -3};
    case StrokePattern::DashDotDot: return {9, -3, 3, -3, 3, -3};
    case StrokePattern::SlantDashDot: return {11, -1, 5, -1};
  }
  return {};
}

std::string_view PatternName(StrokePattern pattern) {
  switch (pattern) {
    case StrokePattern::Continuous: return "CONTINUOUS";
    case StrokePattern::Dash: return "SHEET_DASH";
    case StrokePattern::MediumDash: return "SHEET_MEDIUM_DASH";
    case StrokePattern::Dot: return "SHEET_DOT";
    case StrokePattern::DashDot: return "SHEET_DASH_DOT";
    case StrokePattern::DashDotDot: return "SHEET_DASH_DOT_DOT";
    case StrokePattern::SlantDashDot: return "SHEET_SLANT_DASH_DOT";
  }
  return "CONTINUOUS";
}

// The result runs from 0.375 for a hairline to 2.25 for thick. The drawing's scale is not applied
// here, unlike in the gap of a double line.
float WeightPoints(StrokeWeight weight) {
  // One, two and three sheet pixels for thin, medium and thick; a hairline half of thin.
  switch (weight) {
    case StrokeWeight::Hair: return 0.5f * kPointsPerPixel;
    case StrokeWeight::Thin: return kPointsPerPixel;
    case StrokeWeight::Medium: return 2 * kPointsPerPixel;
    case StrokeWeight::Thick: return 3 * kPointsPerPixel;
  }
  return kPointsPerPixel;
}

void BorderStroker::Stroke(const engine::BorderLine& line, const std::function<void(const exporting::Stroke&)>& out) {
  float x = line.x1, y = line.y1;
  for (const engine::BorderStretch& stretch : line.stretches) {
    const StrokeStyle style = StyleOfLook(stretch.look);
    // Neighbouring stretches of one style were joined by the stage already.
    StrokeStretch(x, y, stretch.x, stretch.y, style, out);
    // A stretch holds just its end point, so that point becomes the start of the next one.
    x = stretch.x;
    y = stretch.y;
  }
}

void BorderStroker::StrokeStretch(float x1, float y1, float x2, float y2, const StrokeStyle& style,
                                  const std::function<void(const exporting::Stroke&)>& out) {
  if (!style.isDouble) {
    CutAcrossDoubles({x1, y1, x2, y2, style}, out);
    return;
  }
  const float length = std::hypot(x2 - x1, y2 - y1);
  // A stretch without length has no direction, and the normal below would divide by zero.
  if (length <= 0) return;
  // A pixel to either side, across the line.
  const float offset = kPointsPerPixel * scale_;
  // The line's direction turned by a right angle and cut to the offset. A line from (0, 10) to
  // (100, 10) at scale 1 gives strokes at y 10.75 and 9.25.
  const float nx = -(y2 - y1) / length * offset, ny = (x2 - x1) / length * offset;
  const StrokeStyle single{StrokePattern::Continuous, StrokeWeight::Thin, false};
  const exporting::Stroke first{x1 + nx, y1 + ny, x2 + nx, y2 + ny, single};
  const exporting::Stroke second{x1 - nx, y1 - ny, x2 - nx, y2 - ny, single};
  if (y1 == y2) {
    out(first);
    out(second);
    // Filed under the middle y (10 in that case), not under the y of either stroke. The ends are
    // sorted because a line may run from right to left.
    auto& spans = doubleRows_[y1];
    spans.emplace_back(std::min(x1, x2), std::max(x1, x2));
    return;
  }
  CutAcrossDoubles(first, out);
  CutAcrossDoubles(second, out);
}

void BorderStroker::CutAcrossDoubles(const exporting::Stroke& stroke,
                                     const std::function<void(const exporting::Stroke&)>& out) {
  // A horizontal stroke must leave here, since the fractions below divide by its height.
  if (doubleRows_.empty() || stroke.y1 == stroke.y2) {
    out(stroke);
    return;
  }
  const float gap = kPointsPerPixel * scale_;
  const bool down = stroke.y2 > stroke.y1;
  const float top = down ? stroke.y1 : stroke.y2, bottom = down ? stroke.y2 : stroke.y1;
  // Positions along the stroke from its top, as fractions, where it passes a double row's gap.
  std::vector<std::pair<float, float>> cuts;
  // The search reaches one gap beyond both ends, so a stroke that stops on the double line, or
  // just short of it, is trimmed too.
  for (auto it = doubleRows_.lower_bound(top - gap); it != doubleRows_.end() && it->first <= bottom + gap; ++it) {
    const float rowY = it->first;
    const float t = (rowY - stroke.y1) / (stroke.y2 - stroke.y1);
    // A row found just past an end of the stroke takes the x of that end.
    const float x = stroke.x1 + (stroke.x2 - stroke.x1) * std::clamp(t, 0.0f, 1.0f);
    const bool crosses = std::any_of(it->second.begin(), it->second.end(), [x, gap](const auto& span) {
      return x >= span.first - gap && x <= span.second + gap;
    });
    // Kept as y values, and in rising order because the map is sorted by y; the loop below relies
    // on that order.
    if (crosses) cuts.emplace_back(rowY - gap, rowY + gap);
  }
  float from = top;
  auto point = [&stroke](float y) {
    const float t = (y - stroke.y1) / (stroke.y2 - stroke.y1);
    return stroke.x1 + (stroke.x2 - stroke.x1) * t;
  };
  // At scale 1 a vertical stroke from y 0 to 20 over a double row at 10 loses 9.25 to 10.75 and
  // comes out as 0 to 9.25 and 10.75 to 20. The pieces run from the top down even if the stroke
  // ran upwards, and the maximum keeps overlapping cuts from moving the start back.
  for (const auto& [cutTop, cutBottom] : cuts) {
    if (cutTop > from) out({point(from), from, point(cutTop), cutTop, stroke.style});
    from = std::max(from, cutBottom);
  }
  if (bottom > from) out({point(from), from, point(bottom), bottom, stroke.style});
}

}  // namespace gridwright::exporting
