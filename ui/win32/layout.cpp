/*
 * Works out where Form1's controls stand in pixels at a given DPI, and picks a font under which
 * every caption shows whole. form1_Font drives the search. For each candidate font, fits selects
 * it into the screen DC, loaded_Layout places the table's controls with labels sized in that font
 * and then centred, and captions_Fit checks bounds, overlaps and caption sizes. Label rectangles
 * and all measurements depend on the font selected in the DC passed in, so the layout is rebuilt
 * for every font tried.
 */
#include "ui/win32/layout.h"

#include <string>

#include "conv/io/utf16.h"
#include "ui/form1_events.h"

namespace zorve::win32 {

namespace {

// The system's Japanese UI fonts, newest first, then those that Linux
// distributions give Wine.
constexpr const wchar_t* kFamilies[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic",
                                        L"IPAPGothic", L"Noto Sans CJK JP"};
constexpr int kPoints = 9;

// Converts a 96-DPI pixel margin to the current DPI; at 144 DPI, 8 becomes 12.
int scaled(int pixels_At_96, UINT dpi) { return MulDiv(pixels_At_96, static_cast<int>(dpi), 96); }

int px(int twips, UINT dpi) { return form1::pixels(twips, static_cast<int>(dpi)); }

// Linear search by control name; an unknown name falls back to the first entry's rectangle, so the
// layout must not be empty.
RECT& rect_Of(std::vector<Placed>& layout, std::string_view name) {
  for (Placed& placed : layout)
    if (placed.control->name == name) return placed.rect;
  return layout.front().rect;  // every name asked for is the table's
}

int CALLBACK note_Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning zero stops the enumeration at the first match, since one face is enough to prove the
  // family exists.
  return 0;
}

bool family_Exists(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // The struct is zero-initialised and at most LF_FACESIZE-1 characters are copied, so the face
  // name stays terminated.
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, note_Found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

HFONT make_Font(const wchar_t* family, int tenths_Of_Points, UINT dpi) {
  LOGFONTW font{};
  // A negative height asks for that character height, not cell height. At 96 DPI, 90 tenths gives
  // -(90*96/720) = -12 pixels.
  font.lfHeight = -MulDiv(tenths_Of_Points, static_cast<int>(dpi), 720);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  wcsncpy(font.lfFaceName, family, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

bool fits(HFONT font, UINT dpi) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  // The layout is built with the candidate selected, so label widths reflect this font; the
  // previous object is restored before the DC is released.
  bool whole = captions_Fit(loaded_Layout(dpi, screen), dpi, screen);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return whole;
}

}  // namespace

RECT table_Rect(const form1::Control& control, UINT dpi, HDC dc) {
  const form1::Twips& place = control.place;
  RECT rect{px(place.left, dpi), px(place.top, dpi), px(place.left + place.width, dpi),
            px(place.top + place.height, dpi)};
  if (control.kind == form1::Kind::label) {
    std::wstring caption = utf16_From(control.text);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    // A label's table width and height are replaced by its caption's extent, keeping only the
    // table's left and top.
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
  }
  return rect;
}

std::vector<Placed> loaded_Layout(UINT dpi, HDC dc) {
  std::vector<Placed> layout;
  for (const form1::Control& control : form1::controls)
    layout.push_back({&control, table_Rect(control, dpi, dc)});
  for (const form1::Centring& pair : form1::centred_Labels) {
    const RECT& box = rect_Of(layout, pair.box);
    RECT& label = rect_Of(layout, pair.label);
    int height = label.bottom - label.top;
    label.top = form1::set_Lbl_cnt(box.top, box.bottom - box.top, height);
    // Only the top moves; the label keeps the height its caption measured.
    label.bottom = label.top + height;
  }
  return layout;
}

bool captions_Fit(const std::vector<Placed>& layout, UINT dpi, HDC dc) {
  RECT client{0, 0, px(form1::client_Width, dpi), px(form1::client_Height, dpi)};
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  for (const Placed& placed : layout) {
    const RECT& rect = placed.rect;
    RECT inside;
    // The rectangle lies wholly in the client area only if its intersection with it is itself; a
    // rectangle entirely outside yields no intersection.
    if (!IntersectRect(&inside, &rect, &client) || !EqualRect(&inside, &rect)) return false;
    for (const Placed& other : layout)
      if (&other != &placed && IntersectRect(&inside, &rect, &other.rect)) return false;
    std::wstring caption = utf16_From(placed.control->text);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    switch (placed.control->kind) {
      case form1::Kind::label:
        break;
      case form1::Kind::note: {
        // Inside its one-pixel border, wrapped as a static control wraps.
        RECT text{0, 0, width - 2, 0};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (text.right > width - 2 || text.bottom > height - 2) return false;
        break;
      }
      case form1::Kind::button: {
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        if (size.cx > width - scaled(8, dpi) || size.cy > height - scaled(6, dpi)) return false;
        break;
      }
      case form1::Kind::text_Box:
        // A sunken edge of two pixels all round, and a pixel above and below.
        if (metrics.tmHeight > height - scaled(6, dpi)) return false;
        break;
    }
  }
  return true;
}

HFONT form1_Font(UINT dpi) {
  const wchar_t* first = nullptr;
  for (const wchar_t* family : kFamilies) {
    if (!family_Exists(family)) continue;
    if (!first) first = family;
    HFONT font = make_Font(family, 10 * kPoints, dpi);
    if (fits(font, dpi)) return font;
    DeleteObject(font);
  }
  // With no listed family installed, the dialog font at 9 points is returned unchecked.
  if (!first) return make_Font(L"MS Shell Dlg 2", 10 * kPoints, dpi);
  // The first family the system has, half a point smaller at each step.
  for (int tenths = 10 * kPoints - 5; tenths >= 60; tenths -= 5) {
    HFONT font = make_Font(first, tenths, dpi);
    if (fits(font, dpi)) return font;
    DeleteObject(font);
  }
  // If no size fits, the first installed family falls back to 9 points.
  return make_Font(first, 10 * kPoints, dpi);
}

}  // namespace zorve::win32
