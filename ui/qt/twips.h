#pragma once

#include <QRect>

#include "ui/form1_table.h"

namespace zorve {

// Qt places controls in logical pixels, 96 to the inch, and scales them to
// the screen itself.
constexpr int pixels(int twips) { return form1::pixels(twips); }

constexpr QRect twips_Rect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

constexpr QRect twips_Rect(const form1::Twips& place) {
  return twips_Rect(place.left, place.top, place.width, place.height);
}

}  // namespace zorve
