// The typed tag against tag values of a drawing, in the drawing's code page
// or in the \U+XXXX form that writers use for characters it cannot hold.

#include "conv/dxf/tag_matcher.h"

#include <gtest/gtest.h>

namespace zorve {
namespace {

TEST(TagMatcher, TriesEveryReadingOfABackslash) {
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
  };
  for (const Case& c : cases) {
    TagMatcher tag(c.typed, 932);
    EXPECT_EQ(tag.matches(c.value), c.matches) << c.name;
  }
}

}  // namespace
}  // namespace zorve
