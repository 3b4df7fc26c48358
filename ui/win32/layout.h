#pragma once

// Where Form1's controls stand in pixels at a resolution, and the font that
// shows every caption whole there.

#include <windows.h>

#include <vector>

#include "ui/form1_table.h"

namespace zorve::win32 {

struct Placed {
  const form1::Control* control;
  RECT rect;  // in the window's client area
};

// The table's places at `dpi`, each edge converted on its own so that
// neighbours never overlap by rounding; a label sized to its caption in the
// font selected into `dc`.
RECT table_Rect(const form1::Control& control, UINT dpi, HDC dc);

// Every control where it stands once Load has centred the labels.
std::vector<Placed> loaded_Layout(UINT dpi, HDC dc);

// Whether every caption shows whole in the font selected into `dc`: no
// control overlaps another or leaves the client area, the note's caption
// wraps inside its border, a button's caption and a text box's line fit.
bool captions_Fit(const std::vector<Placed>& layout, UINT dpi, HDC dc);

// A Japanese UI font that the system has, at 9 points or, where its lines
// are too tall for the layout, the largest size at which they fit; the
// caller deletes it.
HFONT form1_Font(UINT dpi);

}  // namespace zorve::win32
