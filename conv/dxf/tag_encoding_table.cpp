#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "conv/dxf/tag_encoding.h"
#include "conv/utf8.h"

namespace zorve {

namespace {

// The one code point that bytes of the code page stand for, if they are text
// of it at all.
std::optional<char32_t> decoded_Code_Point(std::string_view bytes, int code_page) {
  std::optional<std::string> text = decode_Code_Page(bytes, code_page);
  std::size_t p = 0;
  std::optional<char32_t> point = text && !text->empty() ? next_Code_Point(*text, p) : std::nullopt;
  if (!point || p != text->size()) return std::nullopt;
  return point;
}

}  // namespace

const CodePageTable& CodePageTable::of(int code_page) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<const CodePageTable>> tables;
  std::lock_guard lock(mutex);
  std::unique_ptr<const CodePageTable>& table = tables[code_page];
  if (!table) table.reset(new CodePageTable(code_page));
  return *table;
}

// A byte that is no character alone may lead a double-byte code: each of
// them is tried with every byte after it.
CodePageTable::CodePageTable(int code_page) : single_(0x100, none), double_(0x10000, none) {
  for (unsigned lead = 0; lead < 0x100; ++lead) {
    const char one[] = {static_cast<char>(lead)};
    if (std::optional<char32_t> point = decoded_Code_Point(std::string_view(one, 1), code_page)) {
      single_[lead] = *point;
      codes_.emplace_back(*point, static_cast<std::uint16_t>(lead));
      continue;
    }
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::optional<char32_t> point = decoded_Code_Point(std::string_view(two, 2), code_page);
      if (!point) continue;
      auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      double_[code] = *point;
      codes_.emplace_back(*point, code);
    }
  }
  std::sort(codes_.begin(), codes_.end());
}

std::optional<CodePageCharacter> CodePageTable::character_At(std::string_view text,
                                                             std::size_t p) const {
  std::size_t lead = static_cast<unsigned char>(text[p]);
  if (single_[lead] != none) return CodePageCharacter{single_[lead], 1};
  if (p + 1 >= text.size()) return std::nullopt;
  std::size_t trail = static_cast<unsigned char>(text[p + 1]);
  char32_t point = double_[lead << 8 | trail];
  if (point == none) return std::nullopt;
  return CodePageCharacter{point, 2};
}

std::vector<std::string> CodePageTable::codes_Of(char32_t code_Point) const {
  std::vector<std::string> codes;
  auto first = std::lower_bound(codes_.begin(), codes_.end(),
                                std::pair<char32_t, std::uint16_t>(code_Point, 0));
  for (auto it = first; it != codes_.end() && it->first == code_Point; ++it) {
    // Lead bytes are never below 0x80, so a code below 0x100 is one byte.
    if (it->second < 0x100)
      codes.emplace_back(1, static_cast<char>(it->second));
    else
      codes.push_back({static_cast<char>(it->second >> 8), static_cast<char>(it->second & 0xFF)});
  }
  return codes;
}

}  // namespace zorve
