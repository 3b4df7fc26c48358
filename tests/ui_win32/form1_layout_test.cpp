// The Windows window as it opens, made in the test's own process, where its
// fonts can be measured: its controls, their places and focus order, the
// start-up placement, and a picture of it.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conv/io/utf16.h"
#include "png_file.h"
#include "ui/form1_events.h"
#include "ui/form1_table.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/layout.h"

namespace zorve {
namespace {

// Reads the class name into a 64-character buffer. A longer name would be cut, but the names
// compared below ("Edit", "Button", "Static") fit easily.
std::wstring class_Of(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// The buffer holds the text length plus one for the terminator GetWindowTextW writes. It is then
// cut to the count the call returns, so the string carries no trailing null and an empty control
// gives an empty string.
std::wstring text_Of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// GetWindowRect gives screen coordinates. MapWindowPoints treats the RECT as two POINTs (top-left
// and bottom-right) and moves both into the parent's client coordinates, where the table's places
// are measured.
RECT rect_In(HWND child, HWND parent) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Each test creates its own window in this process, shows it and brings it to the front so that
// focus and painting happen, then destroys it afterwards.
class Form1Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = win32::create_Form1(GetModuleHandleW(nullptr), {});
    ASSERT_NE(form_, nullptr);
    ShowWindow(form_, SW_SHOWNORMAL);
    SetForegroundWindow(form_);
    // Creation and showing leave messages queued; they are handled before the DPI is read and
    // before any test looks at focus or layout.
    pump();
    dpi_ = GetDpiForWindow(form_);
  }
  void TearDown() override {
    DestroyWindow(form_);
    pump();
  }

  // Hands the messages waiting for the window on, and drops the quit
  // message that its closing leaves.
  static void pump() {
    // Twenty rounds with a 10 ms sleep give about 200 ms, so messages posted while earlier ones
    // are handled also get their turn.
    for (int round = 0; round < 20; ++round) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      Sleep(10);
    }
  }

  HWND control(std::string_view name) const { return GetDlgItem(form_, win32::control_Id(name)); }
  // Converts the table's twips at the window's own DPI, so the expected pixels follow whatever
  // scaling the monitor has.
  int px(int twips) const { return form1::pixels(twips, static_cast<int>(dpi_)); }

  HWND form_ = nullptr;
  UINT dpi_ = 96;
};

TEST_F(Form1Layout, EveryControlStandsWhereTheTableSays) {
  HDC dc = GetDC(form_);
  for (const form1::Control& table : form1::controls) {
    SCOPED_TRACE(std::string(table.name));
    HWND window = control(table.name);
    ASSERT_NE(window, nullptr);
    // Text boxes must be Edit controls and buttons Button controls; every other kind, labels and
    // notes alike, must be Static.
    const wchar_t* type = table.kind == form1::Kind::text_Box ? L"Edit"
                          : table.kind == form1::Kind::button ? L"Button"
                                                              : L"Static";
    EXPECT_EQ(class_Of(window), type);
    EXPECT_EQ(text_Of(window), utf16_From(table.text));
    RECT rect = rect_In(window, form_);
    const form1::Twips& place = table.place;
    EXPECT_EQ(rect.left, px(place.left));
    // A label's size comes from its caption measured in the label's own font, not from the table's
    // width and height. Only its left edge is checked here, because its top is checked by the next
    // test.
    if (table.kind == form1::Kind::label) {
      HGDIOBJ previous =
          SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
      SIZE size{};
      std::wstring caption = utf16_From(table.text);
      GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
      // The previous font is put back before the DC is released.
      SelectObject(dc, previous);
      EXPECT_EQ(rect.right - rect.left, size.cx);
      EXPECT_EQ(rect.bottom - rect.top, size.cy);
    } else {
      EXPECT_EQ(rect.top, px(place.top));
      EXPECT_EQ(rect.right, px(place.left + place.width));
      EXPECT_EQ(rect.bottom, px(place.top + place.height));
    }
    LONG style = GetWindowLongW(window, GWL_STYLE);
    // Only controls that take focus carry WS_TABSTOP, and only notes are drawn with a border.
    EXPECT_EQ((style & WS_TABSTOP) != 0, form1::takes_Focus(table));
    EXPECT_EQ((style & WS_BORDER) != 0, table.kind == form1::Kind::note);
  }
  ReleaseDC(form_, dc);
}

// Centred on the whole screen, title bar included; the four labels on
// their boxes, the others where they are stored.
TEST_F(Form1Layout, OpensCentredWithItsLabelsOnTheirBoxes) {
  RECT client;
  GetClientRect(form_, &client);
  EXPECT_EQ(client.right, px(form1::client_Width));
  EXPECT_EQ(client.bottom, px(form1::client_Height));
  LONG style = GetWindowLongW(form_, GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(text_Of(form_), L"ZORVE");

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame;
  GetWindowRect(form_, &frame);
  const RECT& screen = monitor.rcMonitor;
  // The frame, title bar included, is compared with the whole monitor rather than the work area.
  // One pixel of slack allows for an odd leftover.
  EXPECT_LE(std::abs((frame.left - screen.left) - (screen.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - screen.top) - (screen.bottom - frame.bottom)), 1);

  for (const form1::Centring& pair : form1::centred_Labels) {
    RECT box = rect_In(control(pair.box), form_);
    RECT label = rect_In(control(pair.label), form_);
    // This compares the sums of top and bottom, which are twice the centres, so the tolerance of 1
    // is half a pixel between centres.
    EXPECT_LE(std::abs((label.top + label.bottom) - (box.top + box.bottom)), 1) << pair.label;
  }
  // These three labels are not centred on a box, so their tops must be the stored ones.
  for (std::string_view name : {"lbl_Input", "lbl_Oname", "Label1"}) {
    auto table = std::find_if(std::begin(form1::controls), std::end(form1::controls),
                              [&](const form1::Control& c) { return c.name == name; });
    EXPECT_EQ(rect_In(control(name), form_).top, px(table->place.top)) << name;
  }
}

TEST_F(Form1Layout, FocusStartsInTheInputAndFollowsTheTabIndexes) {
  std::vector<const form1::Control*> order;
  for (const form1::Control& table : form1::controls)
    if (form1::takes_Focus(table)) order.push_back(&table);
  std::sort(order.begin(), order.end(),
            [](auto* a, auto* b) { return a->tab_Index < b->tab_Index; });
  EXPECT_EQ(GetFocus(), control("txt_Input"));
  // Presses Tab once per focus-taking control. Because of i % size, the last press expects
  // order[0] again: with 8 controls, press 8 returns to where the focus started.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    // Giving the key straight to IsDialogMessageW moves the focus at once, with no real keyboard
    // or message queue involved.
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    IsDialogMessageW(form_, &tab);
    EXPECT_EQ(GetFocus(), control(order[i % order.size()]->name)) << i << " Tab presses";
  }
}

// Leaves form1.png in the build folder for anyone to look at, and checks
// what it shows: every caption whole, in letters the font has.
TEST_F(Form1Layout, Picture) {
  EXPECT_TRUE(testing::save_Client_Picture(form_, ZORVE_PICTURE));

  HDC dc = GetDC(form_);
  HGDIOBJ previous = SelectObject(
      dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control("txt_Input"), WM_GETFONT, 0, 0)));
  std::vector<win32::Placed> shown;
  for (const form1::Control& table : form1::controls)
    shown.push_back({&table, rect_In(control(table.name), form_)});
  EXPECT_TRUE(win32::captions_Fit(shown, dpi_, dc));
  for (const form1::Control& table : form1::controls) {
    std::wstring caption = utf16_From(table.text);
    // GGI_MARK_NONEXISTING_GLYPHS turns each character the font lacks into 0xFFFF. Every caption
    // is checked in the input box's font.
    std::vector<WORD> glyphs(caption.size());
    GetGlyphIndicesW(dc, caption.c_str(), static_cast<int>(caption.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), 0xFFFF), 0) << table.name;
  }
  wchar_t face[LF_FACESIZE];
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  // Writes the measured face, height and DPI to the test's output, beside the saved picture.
  std::printf("font: %s, %ld pixels high at %u dots per inch\n", utf8_From(face).c_str(),
              metrics.tmHeight, dpi_);
  SelectObject(dc, previous);
  ReleaseDC(form_, dc);
}

}  // namespace
}  // namespace zorve
