#pragma once

#include <windows.h>

#include <filesystem>

namespace zorve::testing {

// Saves what the screen shows of a window's client area as a PNG file.
bool save_Client_Picture(HWND window, const std::filesystem::path& file);

}  // namespace zorve::testing
