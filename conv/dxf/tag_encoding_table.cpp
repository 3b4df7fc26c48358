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

CodePageTable::CodePageTable(int code_page) : code_Page_(code_page) {
  std::string ascii(0x80, '\0');
  for (std::size_t byte = 0; byte < ascii.size(); ++byte) ascii[byte] = static_cast<char>(byte);
  // Johab reads 5C as the won sign.
  ascii_Is_Own_ = decode_Code_Page(ascii, code_page) == ascii;
}

const CodePageTable::Codes& CodePageTable::codes() const {
  // Read whole before kept: a failure to read leaves nothing behind.
  std::call_once(read_, [this] { codes_ = read_Codes(code_Page_); });
  return codes_;
}

// A byte that is no character alone may lead a double-byte code: each of
// them is tried with every byte after it.
CodePageTable::Codes CodePageTable::read_Codes(int code_page) {
  Codes read;
  read.single.assign(0x100, Codes::none);
  read.double_Byte.assign(0x10000, Codes::none);
  for (unsigned lead = 0; lead < 0x100; ++lead) {
    const char one[] = {static_cast<char>(lead)};
    if (std::optional<char32_t> point = decoded_Code_Point(std::string_view(one, 1), code_page)) {
      read.single[lead] = *point;
      read.of_Characters.emplace_back(*point, static_cast<std::uint16_t>(lead));
      continue;
    }
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::optional<char32_t> point = decoded_Code_Point(std::string_view(two, 2), code_page);
      if (!point) continue;
      auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      read.double_Byte[code] = *point;
      read.of_Characters.emplace_back(*point, code);
    }
  }
  std::sort(read.of_Characters.begin(), read.of_Characters.end());
  return read;
}

std::optional<CodePageCharacter> CodePageTable::character_At(std::string_view text,
                                                             std::size_t p) const {
  std::size_t lead = static_cast<unsigned char>(text[p]);
  if (ascii_Is_Own_ && lead < 0x80) return CodePageCharacter{static_cast<char32_t>(lead), 1};
  const Codes& all = codes();
  if (all.single[lead] != Codes::none) return CodePageCharacter{all.single[lead], 1};
  if (p + 1 >= text.size()) return std::nullopt;
  std::size_t trail = static_cast<unsigned char>(text[p + 1]);
  char32_t point = all.double_Byte[lead << 8 | trail];
  if (point == Codes::none) return std::nullopt;
  return CodePageCharacter{point, 2};
}

std::vector<std::string> CodePageTable::codes_Of(char32_t code_Point) const {
  if (ascii_Is_Own_ && code_Point < 0x80) return {std::string(1, static_cast<char>(code_Point))};
  const auto& of_Characters = codes().of_Characters;
  std::vector<std::string> codes;
  auto first = std::lower_bound(of_Characters.begin(), of_Characters.end(),
                                std::pair<char32_t, std::uint16_t>(code_Point, 0));
  for (auto it = first; it != of_Characters.end() && it->first == code_Point; ++it) {
    // Lead bytes are never below 0x80, so a code below 0x100 is one byte.
    if (it->second < 0x100)
      codes.emplace_back(1, static_cast<char>(it->second));
    else
      codes.push_back({static_cast<char>(it->second >> 8), static_cast<char>(it->second & 0xFF)});
  }
  return codes;
}

}  // namespace zorve
