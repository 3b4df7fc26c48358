#include "png_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zorve::testing {

namespace {

std::uint32_t crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string big_Endian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string chunk(const char* type, const std::string& data) {
  std::string typed = std::string(type, 4) + data;
  return big_Endian(static_cast<std::uint32_t>(data.size())) + typed + big_Endian(crc32(typed));
}

// The rows in a zlib stream of uncompressed blocks: no compressor needed.
std::string zlib_Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
    bool last = at + size == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(size & 0xFF);
    out += static_cast<char>(size >> 8);
    out += static_cast<char>(~size & 0xFF);
    out += static_cast<char>((~size >> 8) & 0xFF);
    out += raw.substr(at, size);
    at += size;
    if (last) break;
  }
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return out + big_Endian((b << 16) | a);
}

}  // namespace

bool save_Client_Picture(HWND window, const std::filesystem::path& file) {
  RECT client;
  GetClientRect(window, &client);
  int width = client.right, height = client.bottom;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::string rows;
  const auto* bgra = static_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    rows += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = bgra + 4 * (y * width + x);
      rows += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  // Eight bits a sample, RGB, no interlacing.
  std::string header = big_Endian(static_cast<std::uint32_t>(width)) +
                       big_Endian(static_cast<std::uint32_t>(height)) +
                       std::string("\x08\x02\x00\x00\x00", 5);
  std::ofstream out(file, std::ios::binary);
  out << "\x89PNG\r\n\x1a\n"
      << chunk("IHDR", header) << chunk("IDAT", zlib_Stored(rows)) << chunk("IEND", "");
  return static_cast<bool>(out);
}

}  // namespace zorve::testing
