// The typed tag against tag values of a drawing, in the drawing's code page
// (whichever of its codes), in the escapes that writers use for characters
// it cannot hold, and in DXF's spelling of control characters.

#include "conv/dxf/tag_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "conv/dxf/tag_escapes.h"
#include "conv/utf8.h"
#include "tests/conv/code_page_duplicates.h"

namespace zorve {
namespace {

// All cases use cp932. The rule is that a typed tag reads backslashes the way a value does: a
// backslash followed by text an escape reads is that escape, and \U+005C is a lone backslash. For
// example, "escape in the value is its character only": the value "\U+56F3" is 図, while the typed
// "\U+005CU+56F3" is a backslash and then the text "U+56F3", so they do not match.
TEST(TagMatcher, ReadsABackslashInTheTagAsInTheValue) {
  struct Case {
    const char* name;
    const char* typed;
    const char* value;  // as the drawing holds it, in cp932
    bool matches;
  } cases[] = {
      {"backslash as itself", "A\\U", "A\\U", true},
      {"backslash as its escape", "A\\U", "A\\U+005CU", true},
      {"escape of the backslash alone", "A\\U", "A\\U+005C", false},
      {"backslash before an escaped character", "\\€", "\\\\U+20AC", true},
      {"both escaped", "\\€", "\\U+005C\\U+20AC", true},
      {"escape of another character", "\\€", "\\\\U+20AD", false},
      {"letter case of the hex digits", "A\\U", "A\\u+005cU", false},
      {"hex digits in lower case", "A\\U", "A\\U+005cU", true},
      {"double-byte escape typed as it stands", "A\\M+1907D", "A\\M+1907D", true},
      {"double-byte escape as its character", "A図", "A\\M+1907D", true},
      {"long escape typed as it stands", "\\U+00020BB7", "\\U+00020BB7", true},
      {"escape typed for the character", "\\U+56F3", "\x90\x7d", true},
      {"double-byte escape typed for the character", "\\M+1907D", "\x90\x7d", true},
      {"escape in the value is its character only", "\\U+005CU+56F3", "\\U+56F3", false},
      {"backslash typed apart", "\\U+005CU+56F3", "\\U+005CU+56F3", true},
      {"backslash before text that no escape reads", "\\M+6907D", "\\M+6907D", true},
  };
  // One matcher per case, each built for cp932 as the value's comment states.
  for (const Case& c : cases) {
    TagMatcher tag(c.typed, 932);
    EXPECT_EQ(tag.matches(c.value), c.matches) << c.name;
  }
}

// The escapes covered are \U+ with four hex digits, or with eight for characters above U+FFFF;
// surrogate pairs in the right order joined into one character; and \M+ with a digit 1 to 5 naming
// a code page, followed by four hex digits of its code. For example, "five digits": "\U+20BB7"
// reads four digits and leaves "7", so it does not match 𠮷.
TEST(TagMatcher, MatchesTheEscapesOfOtherWriters) {
  struct Case {
    const char* name;
    const char* typed;
    // The drawing's code page. Escapes match whichever it is: "cp932 bytes" matches under 1252,
    // and "cp950 bytes" under 932.
    int code_Page;
    const char* value;
    bool matches;
  } cases[] = {
      {"eight digits", "𠮷", 1252, "\\U+00020bb7", true},
      {"eight digits in upper case", "𠮷", 1252, "\\U+00020BB7", true},
      {"eight digits in a UTF-8 drawing", "𠮷", 65001, "\\U+00020bb7", true},
      {"surrogate pair", "𠮷", 1252, "\\U+D842\\U+DFB7", true},
      {"surrogate pair in lower case", "𠮷", 1252, "\\U+d842\\U+dfb7", true},
      {"high surrogate alone", "𠮷", 1252, "\\U+D842", false},
      {"surrogates the wrong way round", "𠮷", 1252, "\\U+DFB7\\U+D842", false},
      {"five digits", "𠮷", 1252, "\\U+20BB7", false},
      {"eight digits of a character below U+10000", "図", 1252, "\\U+000056F3", false},
      {"a digit after four", "図1", 1252, "\\U+56F31", true},
      {"a letter after eight", "𠮷A", 1252, "\\U+00020BB7A", true},
      {"cp932 bytes", "図番", 1252, "\\M+1907D\\M+194D4", true},
      {"cp932 bytes in lower case", "図番", 1252, "\\M+1907d\\M+194d4", true},
      {"cp950 bytes", "圖", 932, "\\M+2B9CF", true},
      {"cp949 bytes", "한", 932, "\\M+3C7D1", true},
      {"Johab bytes", "한", 932, "\\M+4D065", true},
      {"cp936 bytes", "图", 932, "\\M+5CDBC", true},
      {"bytes of another code page", "图", 932, "\\M+1CDBC", false},
      {"digit of no code page", "図", 1252, "\\M+6907D", false},
      {"digit 0", "図", 1252, "\\M+0907D", false},
      {"bytes cut short", "図", 1252, "\\M+1907", false},
      {"a character the drawing's code page holds", "図", 932, "\\M+1907D", true},
      {"an ASCII letter in two bytes", "A", 1252, "\\M+10041", false},
      {"both kinds together", "図番", 1252, "\\M+1907D\\U+756A", true},
  };
  // One matcher per case, built for the case's own code page.
  for (const Case& c : cases) {
    TagMatcher tag(c.typed, c.code_Page);
    EXPECT_EQ(tag.matches(c.value), c.matches) << c.name;
  }
}

// In a value, a caret before an upper-case letter or "@" is a control character; "^ " is a lone
// caret; and ^{hh} or ^<hh> typed in a tag names a raw byte. For example, "byte that begins a
// character there": "^{90}}" does not match "\x90\x7d", because in cp932 those two bytes form one
// character, not a lone byte and a brace.
TEST(TagMatcher, MatchesControlCharactersAndBytesAsListed) {
  struct Case {
    const char* name;
    const char* typed;
    int code_Page;
    // A std::string so that the NUL case keeps its embedded zero byte.
    std::string value;
    bool matches;
  } cases[] = {
      {"tab in DXF's spelling", "A^IB", 932, "A^IB", true},
      {"raw tab for DXF's spelling", "A^IB", 932, "A\tB", true},
      {"DXF's spelling for a typed tab", "A\tB", 932, "A^IB", true},
      {"another control character", "A^IB", 932, "A\aB", false},
      {"bell", "A^GB", 932, "A\aB", true},
      {"NUL", "A^@B", 932, std::string("A\0B", 3), true},
      {"tab in a UTF-8 drawing", "A^IB", 65001, "A\tB", true},
      {"caret as DXF writes it", "x^ y", 932, "x^y", true},
      {"caret alone", "x^y", 932, "x^ y", true},
      {"caret before an upper-case letter is a control", "X^Y", 932, "X^ Y", false},
      {"caret spelled apart", "X^ Y", 932, "X^ Y", true},
      {"caret at the end", "A^", 932, "A^ ", true},
      {"caret of a pair is no caret", "A^ IB", 932, "A^IB", false},
      {"byte", "A^{81}", 932, "A\x81", true},
      {"byte in lower case", "A^{8f}", 932, "A\x8f", true},
      {"byte as it was listed before", "A^<81>", 932, "A\x81", true},
      {"byte as it was listed before, in lower case", "A^<8f>", 932, "A\x8f", true},
      {"byte between mixed marks", "A^{81>", 932, "A\x81", false},
      {"byte that begins a character there", "^{90}}", 932, "\x90\x7d", false},
      {"the byte's spelling in a drawing", "A^{81}", 932, "A^{81}", false},
      {"the byte's old spelling in a drawing", "A^<81>", 932, "A^<81>", false},
      {"the byte's spelling as text", "A^ {81}", 932, "A^{81}", true},
      {"the byte's old spelling as text", "A^ <81>", 932, "A^<81>", true},
      {"DEL typed", "A\x7f", 932, "A\x7f", true},
      {"DEL as listed", "A^{7F}", 932, "A\x7f", true},
      {"C1 control typed", "A\u009b", 65001, "A\xc2\x9b", true},
      {"C1 control as listed", "A^{C2}^{9B}", 65001, "A\xc2\x9b", true},
      {"bytes of a character in UTF-8", "^{C3}^{A9}", 65001, "\xc3\xa9", false},
      {"byte that cp1252 leaves undefined", "Caf^{81}", 1252, "Caf\x81", true},
      {"letter and tone mark typed as one", "ế", 1258, "\xea\xec", true},
      {"letter and tone mark", "ê\u0301", 1258, "\xea\xec", true},
      {"a tag that is not UTF-8", "A\xff", 932, "A\xff", false},
  };
  // One matcher per case, built for the case's own code page.
  for (const Case& c : cases) {
    TagMatcher tag(c.typed, c.code_Page);
    EXPECT_EQ(tag.matches(c.value), c.matches) << c.name;
  }
}

// Each code of a character that a code page has several codes for: writers
// choose differently, in the bytes and in \M+ escapes.
TEST(TagMatcher, MatchesEveryCodeOfACharacter) {
  // Splits a 16-bit code into its lead byte (high) and trail byte (low). For example, 0x907D gives
  // "\x90\x7d", the bytes of the "cp932 bytes" case.
  auto bytes_Of = [](std::uint16_t code) {
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  };
  // The \M+ digit is one more than the code page's index in double_Byte_Escape_Pages, followed by
  // the code in four upper-case hex digits. For example, index 0 and 0x907D give "\M+1907D".
  auto escape_Of = [](int code_Page, std::uint16_t code) {
    const int* page = std::find(std::begin(double_Byte_Escape_Pages),
                                std::end(double_Byte_Escape_Pages), code_Page);
    char escape[24];  // room for any int, as the compiler checks
    std::snprintf(escape, sizeof escape, "\\M+%d%04X",
                  static_cast<int>(page - std::begin(double_Byte_Escape_Pages)) + 1, code);
    return std::string(escape);
  };
  // code_Page_Duplicates lists, per double-byte code page, the characters that have several codes,
  // together with all of those codes.
  for (const CodePageDuplicate& duplicate : code_Page_Duplicates) {
    std::string character;
    append_Utf8(character, duplicate.code_Point);
    // The character is wrapped in "A" and "B" so that each match must line up within surrounding
    // text. in_Utf8 is the same tag for a UTF-8 drawing, where only the \M+ escapes of these codes
    // can stand for the character.
    TagMatcher in_Code_Page("A" + character + "B", duplicate.code_Page);
    TagMatcher in_Utf8("A" + character + "B", 65001);
    for (std::uint16_t code : duplicate.codes) {
      std::string name = character + " " + escape_Of(duplicate.code_Page, code);
      EXPECT_TRUE(in_Code_Page.matches("A" + bytes_Of(code) + "B")) << name;
      EXPECT_TRUE(in_Code_Page.matches("A" + escape_Of(duplicate.code_Page, code) + "B")) << name;
      EXPECT_TRUE(in_Utf8.matches("A" + escape_Of(duplicate.code_Page, code) + "B")) << name;
      // The trailing letter changed: the match must fail, so a pass above cannot come from
      // matching only part of the value.
      EXPECT_FALSE(in_Code_Page.matches("A" + bytes_Of(code) + "C")) << name;
      // Typed as one code's escape, the tag matches the others.
      TagMatcher escaped(escape_Of(duplicate.code_Page, duplicate.codes.front()), 1252);
      // The escape is typed under 1252, a page that holds none of these characters. It still
      // matches every other code's escape, so the matcher reads escapes as characters rather than
      // comparing their text.
      EXPECT_TRUE(escaped.matches(escape_Of(duplicate.code_Page, code))) << name;
      // The reverse direction: any code's escape, typed in the character's own code page, matches
      // the raw bytes of the first code.
      EXPECT_TRUE(TagMatcher(escape_Of(duplicate.code_Page, code), duplicate.code_Page)
                      .matches(bytes_Of(duplicate.codes.front())))
          << name;
    }
  }
}

}  // namespace
}  // namespace zorve
