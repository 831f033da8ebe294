// The border styles that have a layer of their own, as (LineStyle, Weight) pairs.
#pragma once

#include <array>
#include <cstdint>

namespace gridwright::engine {

struct BorderStyle {
  std::int32_t lineStyle;
  std::int32_t weight;
};

// Row k (from 1) owns selector k of DrawingSettings::borderStyleOnLineLayer. Tested in this
// order; the first row that matches counts.
inline constexpr std::array<BorderStyle, 13> kBorderStyleTable = {{
    {1, 1},          // continuous, hairline
    {-4118, 2},      // dot, thin
    {5, 2},          // dash-dot-dot, thin
    {4, 2},          // dash-dot, thin
    {-4115, 2},      // dash, thin
    {1, 2},          // continuous, thin
    {5, -4138},      // dash-dot-dot, medium
    {13, -4138},     // slanted dash-dot, medium
    {4, -4138},      // dash-dot, medium
    {-4115, -4138},  // dash, medium
    {1, -4138},      // continuous, medium
    {1, 4},          // continuous, thick
    {-4119, 4},      // double, thick
}};

// The table row (1 ... 13) of a border's style, or 0 when the style has no row.
int BorderStyleRow(std::int32_t lineStyle, std::int32_t weight);

}  // namespace gridwright::engine
