#pragma once

#include <QRect>

namespace zorve {

// The window's layout is kept in twips, 1/1440 inch. At 96 logical dots per
// inch a logical pixel is 15 twips; Qt scales logical pixels to the screen.
inline constexpr int twips_Per_Pixel = 15;

// The logical pixels nearest to a length in twips (not negative).
constexpr int pixels(int twips) { return (twips + twips_Per_Pixel / 2) / twips_Per_Pixel; }

constexpr QRect twips_Rect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace zorve
