// Tag values shown to the user: the drawing's bytes and the escapes of other
// writers as the characters they stand for, control characters and bytes
// that are none in spellings that can be typed; typed as shown, a tag
// matches its value.

#include "conv/dxf/tag_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conv/dxf/tag_census.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/utf8.h"

namespace zorve {
namespace {

// Each case fixes what display_Tag shows for one value in one code page, and the second check
// closes the loop: the shown text, typed into a TagMatcher for the same code page, must match the
// raw value. A change to how something is shown therefore also needs the matcher to read the new
// spelling back to the same value, or the second expectation fails.
TEST(TagDisplay, ShowsTheCharactersAValueStandsFor) {
  struct Case {
    const char* name;
    // The same number goes to display_Tag and to TagMatcher; going by the case names, 65001 is a
    // UTF-8 drawing and the others are the cp numbers named.
    int code_Page;
    std::string value;  // as the drawing holds it
    // Expected display in UTF-8. Where an escape is left as text (for example "escape cut short",
    // where "\U+56f" stays as it is), the round trip still requires the matcher to read that text
    // literally and not as an escape.
    std::string shown;
  } cases[] = {
      {"cp932 bytes", 932, "\x90\x7d\x94\xd4", "図番"},
      {"cp932 trail byte that is the backslash's", 932, "\x95\x5cU+0041", "表U+0041"},
      {"backslash as itself", 932, "A\\B", "A\\B"},
      {"UTF-8", 65001, "図番", "図番"},
      {"cp1252", 1252, "Caf\xe9", "Café"},
      {"cp1251", 1251, "\xc8\xec\xff", "Имя"},
      {"letter and its tone mark", 1258, "\xea\xec", "ê\u0301"},
      {"four-digit escapes", 1252, "\\U+56f3\\U+756A", "図番"},
      {"digit after four", 1252, "\\U+56F31", "図1"},
      {"eight digits", 1252, "\\U+00020bb7", "𠮷"},
      {"surrogate pair", 1252, "\\U+D842\\U+dfb7", "𠮷"},
      {"high surrogate alone", 1252, "\\U+D842A", "\\U+D842A"},
      {"five digits", 1252, "\\U+20BB7",
       "\u20bb"
       "7"},
      {"escape of a control character", 1252, "\\U+001B[2J", "\\U+001B[2J"},
      {"escape cut short", 1252, "\\U+56f", "\\U+56f"},
      {"lower-case u", 1252, "\\u+56f3", "\\u+56f3"},
      {"cp932 double bytes", 1252, "\\M+1907D\\M+194d4", "図番"},
      {"cp950 double bytes", 932, "\\M+2B9CF", "圖"},
      {"cp949 double bytes", 932, "\\M+3C7D1", "한"},
      {"Johab double bytes", 932, "\\M+4D065", "한"},
      {"cp936 double bytes", 932, "\\M+5CDBC", "图"},
      {"double bytes that are two characters", 1252, "\\M+10041", "\\M+10041"},
      {"double bytes that are no character", 1252, "\\M+181FF", "\\M+181FF"},
      {"digit of no code page", 1252, "\\M+6907D", "\\M+6907D"},
      {"escapes in a UTF-8 drawing", 65001, "\\M+1907D\\U+756A", "図番"},
      {"cp932 bytes read as UTF-8", 65001, "\x90\x7d\x94\xd4", "^{90}}^{94}^{D4}"},
      {"lead byte at the end", 932, "A\x90", "A^{90}"},
      {"lead byte before a byte that cannot trail", 932, "\x81 A", "^{81} A"},
      {"terminal's escape sequence", 932, "A\x1b[31mB", "A^[[31mB"},
      {"C1 control in UTF-8", 65001,
       "A\xc2\x9b"
       "31mB",
       "A^{C2}^{9B}31mB"},
      {"DEL", 1252, "A\x7f", "A^{7F}"},
      {"byte that cp1252 leaves undefined", 1252, "A\x81", "A^{81}"},
      {"tab", 932, "A\tB", "A^IB"},
      {"tab as DXF writes it", 932, "A^IB", "A^IB"},
      {"NUL", 932, std::string("A\0B", 3), "A^@B"},
      {"U+001F", 932, "A\x1f", "A^_"},
      {"caret before a letter that pairs with none", 932, "x^y", "x^y"},
      {"caret as DXF writes it", 932, "x^ y", "x^y"},
      {"caret before a letter that it would pair with", 932, "X^ Y", "X^ Y"},
      {"caret before what would spell a byte", 932, "^{81}", "^ {81}"},
      {"caret before what spelled a byte before", 932, "^<81>", "^ <81>"},
      {"caret before an escape shown", 65001, "^\u3000", "^ \\U+3000"},
      {"caret before a caret", 932, "^ ^ ", "^ ^"},
      {"caret at the end", 932, "A^", "A^"},
      {"escape of a caret", 932, "\\U+005EI", "^ I"},
      {"backslash that would begin an escape", 932, "\\U+005CU+56F3", "\\U+005CU+56F3"},
      {"backslash that would begin a double-byte escape", 932, "\\U+005CM+1907D",
       "\\U+005CM+1907D"},
      {"backslash before text that no escape reads", 932, "\\U+005CM+6907D", "\\M+6907D"},
      {"backslash before an escape", 932, "\\\\U+56F3", "\\図"},
      {"zero width space", 65001, "DWGNO\u200b", "DWGNO\\U+200B"},
      {"byte order mark", 65001, "\ufeffDWGNO", "\\U+FEFFDWGNO"},
      {"no-break space", 65001, "DWGNO\u00a0", "DWGNO\\U+00A0"},
      {"no-break space in cp1252", 1252, "DWGNO\xa0", "DWGNO\\U+00A0"},
      {"soft hyphen in cp1252", 1252, "DWG\xadNO", "DWG\\U+00ADNO"},
      {"ideographic space in cp932", 932, "DWGNO\x81\x40", "DWGNO\\U+3000"},
      {"ideographic space as an escape", 1252, "DWGNO\\U+3000", "DWGNO\\U+3000"},
      {"right-to-left override", 65001, "DWGNO\u202e21", "DWGNO\\U+202E21"},
      {"line separator", 65001, "A\u2028B", "A\\U+2028B"},
      {"tag character above U+FFFF", 65001, "A\U000e0041", "A\\U+000E0041"},
      {"escape shown before hex digits", 65001, "\u200b0010", "\\U+200B0010"},
      {"space", 65001, "DWG NO", "DWG NO"},
      {"visible neighbour of the invisible", 65001, "A\u2010B", "A\u2010B"},
      {"variation selector", 65001, "DWGNO\ufe0f", "DWGNO\\U+FE0F"},
      {"Hangul filler in cp949", 949, "DWG\xa4\xd4", "DWG\\U+3164"},
      {"braille blank", 65001, "DWGNO\u2800", "DWGNO\\U+2800"},
      {"NEC's code of a character", 932, "\xee\xe0\x8b\xb4", "髙橋"},
      {"IBM's code of the same", 932, "\xfb\xfc\x8b\xb4", "髙橋"},
      {"empty", 932, "", ""},
  };
  // Both expectations run for every case, with the case name streamed after each so that a failing
  // row can be found among the many.
  for (const Case& c : cases) {
    // For example, "digit after four": "\U+56F31" shows as "図1", because a \U+ escape reads four
    // hex digits and leaves the fifth as text. "five digits" shows the same rule giving a
    // different character followed by "7".
    EXPECT_EQ(display_Tag(c.value, c.code_Page), c.shown) << c.name;
    // For example, "tab": "A\tB" shows as "A^IB", and "A^IB" typed for code page 932 must match
    // the raw tab. "caret before a letter that it would pair with" keeps "^ " so that the typed
    // text does not turn into a control character.
    EXPECT_TRUE(TagMatcher(c.shown, c.code_Page).matches(c.value)) << c.name << ", typed as shown";
  }
}

// A typed tag is shown as the drawing's are listed: what cannot be seen or
// would act on a terminal in the spellings that, typed, match the same.
TEST(TagDisplay, ShowsATypedTagAsTheDrawingsAreListed) {
  // A typed tag has no code page: it is read as UTF-8. As the last case notes, when it is not
  // UTF-8, each byte is shown on its own as ^{hh}.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"DWGNO", "DWGNO"},
      {"DWGNO ", "DWGNO "},
      {"DWGNO\u3000", "DWGNO\\U+3000"},
      {"A\tB", "A^IB"},
      {"A\x7f"
       "B",
       "A^{7F}B"},
      {"A\xc2\x9b"
       "2JB",
       "A^{C2}^{9B}2JB"},
      {"^{81}\\U+0041", "^{81}A"},
      {"A\x90", "A^{90}"},  // no UTF-8: each byte as one
  };
  // For example, "^{81}\U+0041" shows as "^{81}A": the byte spelling stays, since it names a byte
  // that is not a character, while the escape for a plain letter becomes the letter.
  for (const Case& c : cases) EXPECT_EQ(display_Typed_Tag(c.typed), c.shown) << c.typed;
  // Values that are valid UTF-8 but hold a character that cannot be seen or would act on a
  // terminal, written as a drawing could hold them.
  const char* drawing_Values[] = {
      "A\x7f"
      "B",
      "A\xc2\x9b"
      "2JB"};
  // Because display_Typed_Tag takes no code page, its output is compared with display_Tag under
  // 65001. The echo of a typed tag and the listing of a UTF-8 drawing must then spell these the
  // same way, so the user sees one form for both.
  for (const char* value : drawing_Values)
    EXPECT_EQ(display_Typed_Tag(value), display_Tag(value, 65001)) << value;
}

// The tags of a drawing as listed, each typed back as the tag: it matches
// the attributes counted for it, and no others, whichever way each value
// spells its characters, with whatever bytes that are none.
TEST(TagDisplay, EveryListedTagTypedBackMatchesTheAttributesCounted) {
  // The list holds several spellings of one tag ("A\tB" and "A^IB", raw bytes and their \M+ or \U+
  // escapes, two codes for one character) and close neighbours that must stay apart ("x^y" against
  // "X^Y", "^<81>" against "^ <81>"). "DWGNO" appears twice so that an exact repeat is counted
  // twice.
  const std::vector<std::string> values = {"A\tB",
                                           "A^IB",
                                           "A\aB",
                                           "A^GB",
                                           std::string("A\0B", 3),
                                           "A\x1b[31mB",
                                           "A\x7f",
                                           "A\xc2\x9b",
                                           "A\x81",
                                           "A\x82",
                                           "A\xa0",
                                           "A\xff",
                                           "\x81 A",
                                           "\xfb\xfc\x8b\xb4",
                                           "\xee\xe0\x8b\xb4",
                                           "\\M+1EEE0\\U+6A4B",  // 髙橋
                                           "\x87\x90",
                                           "\x81\xe0",
                                           "\xed\x40",
                                           "\xfa\x5c",  // ≒ twice, 纊 twice
                                           "\xa2\xa4",
                                           "\xf9\xf9",
                                           "\\M+2A2A4",
                                           "\\M+2F9F9",  // cp950's ═ twice
                                           "\x90\x7d",
                                           "\\U+56F3",
                                           "\\U+005CU+56F3",
                                           "\\U+56F3\\",
                                           "\\\\U+56F3",
                                           "\\M+1907D",
                                           "\\M+6907D",
                                           "\\U+D842A",
                                           "\\",
                                           "\\U+005C",
                                           "x^y",
                                           "x^ y",
                                           "X^Y",
                                           "X^ Y",
                                           "^<81>",
                                           "^ <81>",
                                           "^",
                                           "^ ",
                                           "^^",
                                           "A^",
                                           "\x95\x5c",
                                           "Caf\xe9",
                                           "Caf\xc3\xa9",
                                           "",
                                           "DWGNO",
                                           "DWGNO",
                                           "DWGNO\u200b",
                                           "\ufeffDWGNO",
                                           "DWGNO\u00a0",
                                           "DWGNO\u3000",
                                           "DWGNO\\U+3000",
                                           "DWGNO\u202e",
                                           "DWGNO\xa0",
                                           "DWGNO\x81\x40",
                                           "^{81}",
                                           "^ {81}",
                                           "^\\U+200B",
                                           "^ \\U+200B",
                                           "A\U000e0041",
                                           "DWGNO\ufe0f",
                                           "DWGNO\u034f",
                                           "DWGNO\u3164",
                                           "DWGNO\uffa0",
                                           "DWGNO\u2800",
                                           "DWGNO\U000e0100"};
  // The same bytes read differently in each code page, so listing and matching are checked per
  // page: two double-byte pages, one single-byte page and UTF-8.
  for (int code_Page : {932, 950, 1252, 65001}) {
    // A fresh tally for each code page. count takes no code page; the code page is applied only
    // when the tally is shown.
    TagTally tally;
    for (const std::string& value : values) tally.count(value);
    std::vector<TagCount> listed = tally.shown(code_Page);
    std::set<std::string> tags;
    for (const TagCount& tag : listed) {
      // A second entry with the same display would be two tags the user cannot tell apart or type
      // separately.
      EXPECT_TRUE(tags.insert(tag.tag).second) << code_Page << " " << tag.tag << ", listed twice";
      EXPECT_TRUE(is_Utf8(tag.tag)) << code_Page << " " << tag.tag;
      // The loop has no increment: next_Code_Point moves p past each character it reads. The break
      // stops the scan at the first sequence it cannot read, so it cannot spin in place.
      for (std::size_t p = 0; p < tag.tag.size();) {
        std::optional<char32_t> point = next_Code_Point(tag.tag, p);
        if (!point) break;
        // Any control character or unseen character must appear in one of its spellings (^X, ^{hh}
        // or \U+ escape), never as itself.
        EXPECT_FALSE(is_Control(*point) || is_Unseen(*point))
            << code_Page << " " << tag.tag << ", a character that cannot be seen shown";
      }
      // The listed tag is typed back under the same code page it was listed for, as a user copying
      // it would do.
      TagMatcher typed(tag.tag, code_Page);
      // The count runs over the whole value list, repeats included, so the two "DWGNO" entries
      // must add 2 to that tag's count.
      std::uint64_t matched = 0;
      for (const std::string& value : values) matched += typed.matches(value) ? 1 : 0;
      // Equality works both ways. Fewer matches mean a value was counted under this tag that the
      // typed tag misses; more mean the typed tag also catches values counted under another listed
      // tag.
      EXPECT_EQ(matched, tag.count) << code_Page << " " << tag.tag << ", typed as listed";
    }
  }
}

}  // namespace
}  // namespace zorve
