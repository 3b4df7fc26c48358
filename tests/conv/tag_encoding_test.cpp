// One table of characters and their bytes in every code page a drawing may
// name, and in those that \M+ escapes name, for both ways of converting
// text: iconv here, Windows' own under Windows. A character that only a
// look-alike stands for has no bytes; the bytes read back as the character.

#include "conv/dxf/tag_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conv/utf8.h"
#include "tests/conv/code_page_duplicates.h"

namespace zorve {
namespace {

struct Case {
  int code_Page;
  const char* character;
  std::optional<std::string> bytes;
  const char* read_Back = nullptr;  // where the bytes read back otherwise
};

const Case kCases[] = {
    {932, "図", "\x90\x7d"},
    {932, "ｱ", "\xb1"},
    {932, "～", "\x81\x60"},    // FULLWIDTH TILDE
    {932, "〜", std::nullopt},  // WAVE DASH: only its look-alike above
    {932, "¥", std::nullopt},   // only the backslash's byte
    {932, "‾", std::nullopt},
    {932, "－", "\x81\x7c"},
    {932, "−", std::nullopt},  // MINUS SIGN: only FULLWIDTH HYPHEN-MINUS
    {932, "∥", "\x81\x61"},
    {932, "‖", std::nullopt},
    {932, "￠", "\x81\x91"},
    {932, "¢", std::nullopt},
    {932, "①", "\x87\x40"},
    {932, "ⅰ", "\xfa\x40"},
    {932, "髙", "\xfb\xfc"},
    {932, "\\", "\\"},
    {932, "€", std::nullopt},
    {936, "图", "\xcd\xbc"},
    {936, "€", "\x80"},
    {936, "¥", std::nullopt},
    {949, "한", "\xc7\xd1"},
    {949, "₩", std::nullopt},
    {950, "圖", "\xb9\xcf"},
    {950, "€", "\xa3\xe1"},
    {874, "ก", "\xa1"},
    {874, "€", "\x80"},
    {1250, "Č", "\xc8"},
    {1251, "И", "\xc8"},
    {1251, "€", "\x88"},
    {1252, "é", "\xe9"},
    {1252, "ƒ", "\x83"},
    {1252, "Č", std::nullopt},
    {1253, "Ω", "\xd9"},
    {1254, "ş", "\xfe"},
    {1255, "א", "\xe0"},
    {1255, "₪", "\xa4"},
    {1256, "پ", "\x81"},
    {1257, "ą", "\xe0"},
    {1258, "ơ", "\xf5"},
    {1258, "ế", "\xea\xec", "ê\u0301"},  // a base letter and its tone mark
    {1258, "₫", "\xfe"},
    {1361, "한", "\xd0\x65"},  // Johab, which only \M+ escapes name
    {1361, "韓", "\xf7\xdb"},
};

TEST(TagEncoding, EveryCodePageGivesTheBytesOfItsTable) {
  for (const Case& c : kCases) {
    std::optional<std::string> bytes = encode_Code_Page(c.character, c.code_Page);
    EXPECT_EQ(bytes, c.bytes) << c.code_Page << " " << c.character;
  }
}

TEST(TagEncoding, TheBytesOfTheTableReadBackAsItsCharacters) {
  for (const Case& c : kCases) {
    if (!c.bytes) continue;
    std::optional<std::string> text = decode_Code_Page(*c.bytes, c.code_Page);
    EXPECT_EQ(text, c.read_Back ? c.read_Back : c.character) << c.code_Page << " " << c.character;
  }
}

TEST(TagEncoding, BytesThatAreNoTextOfTheCodePageHaveNoText) {
  struct Bytes {
    int code_Page;
    std::string bytes;
  } cases[] = {
      {932, "\x90"},      // a lead byte without its trail byte
      {932, "A\x90"},     // the same after a character
      {932, "\x81\x20"},  // a lead byte before a byte that cannot trail
      {936, "\xff"},      // no lead byte
      {1361, "\xd0"},     // a Johab lead byte alone
  };
  for (const Bytes& c : cases)
    EXPECT_EQ(decode_Code_Page(c.bytes, c.code_Page), std::nullopt) << c.code_Page;
  EXPECT_EQ(decode_Code_Page("", 932), "");
}

TEST(TagEncoding, TextThatIsNotUtf8HasNoBytes) {
  EXPECT_EQ(encode_Code_Page("\x90\x7d", 932), std::nullopt);
  EXPECT_EQ(encode_Code_Page("A\xff", 1252), std::nullopt);
}

// The one character that a code reads as with the system's conversion.
std::optional<char32_t> system_Code_Point(std::string_view bytes, int code_Page) {
  std::optional<std::string> text = decode_Code_Page(bytes, code_Page);
  std::size_t p = 0;
  std::optional<char32_t> point = text && !text->empty() ? next_Code_Point(*text, p) : std::nullopt;
  if (!point || p != text->size()) return std::nullopt;
  return point;
}

// Calls `take` with each code of the code page, one or two bytes, and its
// character, read one by one with the system's conversion.
template <class Take>
void each_Code(int code_Page, Take take) {
  for (unsigned lead = 0; lead < 0x100; ++lead) {
    const char one[] = {static_cast<char>(lead)};
    if (std::optional<char32_t> point = system_Code_Point(std::string_view(one, 1), code_Page)) {
      take(static_cast<std::uint16_t>(lead), *point);
      continue;
    }
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (std::optional<char32_t> point = system_Code_Point(std::string_view(two, 2), code_Page))
        take(static_cast<std::uint16_t>(lead << 8 | trail), *point);
    }
  }
}

// Every code of each double-byte code page: the characters with several
// codes are the fixture's, here and under Windows.
TEST(TagEncoding, TheCharactersWithSeveralCodesAreTheFixturesOnes) {
  for (int code_Page : {932, 936, 949, 950, 1361}) {
    std::map<char32_t, std::vector<std::uint16_t>> codes;
    each_Code(code_Page, [&](std::uint16_t code, char32_t point) { codes[point].push_back(code); });
    std::erase_if(codes, [](const auto& entry) { return entry.second.size() < 2; });
    std::map<char32_t, std::vector<std::uint16_t>> expected;
    for (const CodePageDuplicate& duplicate : code_Page_Duplicates)
      if (duplicate.code_Page == code_Page) expected[duplicate.code_Point] = duplicate.codes;
    EXPECT_EQ(codes, expected) << code_Page;
  }
}

// The table answers ASCII without reading every code where the code page
// reads each ASCII byte as itself: there no other code may read as ASCII.
// Johab reads 5C otherwise (glibc: the won sign), and the table says so.
TEST(TagEncoding, TheTableReadsAsciiAsTheSystemDoes) {
  for (int code_Page :
       {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361}) {
    const CodePageTable& table = CodePageTable::of(code_Page);
    bool own = true;
    for (char32_t byte = 0; byte < 0x80; ++byte) {
      const char one[] = {static_cast<char>(byte)};
      std::optional<char32_t> point = system_Code_Point(std::string_view(one, 1), code_Page);
      own = own && point == byte;
      std::optional<CodePageCharacter> read = table.character_At(std::string_view(one, 1), 0);
      EXPECT_EQ(read ? std::optional(read->code_Point) : std::nullopt, point)
          << code_Page << " " << static_cast<std::uint32_t>(byte);
      if (point == byte) {
        EXPECT_EQ(table.codes_Of(byte), std::vector<std::string>{std::string(one, 1)})
            << code_Page << " " << static_cast<std::uint32_t>(byte);
      }
    }
    if (!own) continue;
    each_Code(code_Page, [&](std::uint16_t code, char32_t point) {
      if (code >= 0x80) {
        EXPECT_GE(point, 0x80u) << code_Page << " " << code;
      }
    });
  }
}

// The table that the matcher takes the codes from gives them all, and reads
// each as its character.
TEST(TagEncoding, TheCodePageTableGivesEveryCodeOfACharacter) {
  for (const CodePageDuplicate& duplicate : code_Page_Duplicates) {
    const CodePageTable& table = CodePageTable::of(duplicate.code_Page);
    std::vector<std::uint16_t> codes;
    for (const std::string& code : table.codes_Of(duplicate.code_Point)) {
      ASSERT_EQ(code.size(), 2u);
      codes.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(code[0]) << 8 |
                                                 static_cast<unsigned char>(code[1])));
      std::optional<CodePageCharacter> read = table.character_At(code, 0);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->code_Point, duplicate.code_Point);
      EXPECT_EQ(read->size, 2u);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, duplicate.codes)
        << duplicate.code_Page << " " << static_cast<std::uint32_t>(duplicate.code_Point);
  }
  for (const Case& c : kCases) {
    if (!c.bytes || c.read_Back) continue;
    std::size_t p = 0;
    char32_t point = *next_Code_Point(c.character, p);
    std::vector<std::string> codes = CodePageTable::of(c.code_Page).codes_Of(point);
    EXPECT_NE(std::find(codes.begin(), codes.end(), *c.bytes), codes.end())
        << c.code_Page << " " << c.character;
  }
  EXPECT_EQ(CodePageTable::of(932).character_At("\x90", 0), std::nullopt);
  EXPECT_EQ(CodePageTable::of(932).codes_Of(U'€'), std::vector<std::string>());
}

}  // namespace
}  // namespace zorve
