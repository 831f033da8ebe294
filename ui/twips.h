// Window layouts are given in twips; at 96 dpi a pixel is 15 twips.
#pragma once

#include <QRect>
#include <QSize>

namespace gridwright::ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

inline QSize TwipsSize(int width, int height) { return QSize(Pixels(width), Pixels(height)); }

}  // namespace gridwright::ui
