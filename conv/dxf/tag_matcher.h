#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorve {

// Compares a typed tag with the tag values of a drawing without converting
// the drawing: the tag is encoded once into the drawing's code page. Writers
// store a character their code page cannot hold as \U+XXXX (hex digits in
// either case), so each character also matches in that form.
class TagMatcher {
 public:
  // `utf8_Tag` as typed; `code_Page` as DrawingEncoding gives it. A tag that
  // is not UTF-8 matches nothing.
  TagMatcher(std::string_view utf8_Tag, int code_Page);

  bool matches(std::string_view value) const;

 private:
  struct Character {
    char32_t code_Point;
    std::string encoded;  // empty when the code page cannot hold it
  };

  bool valid_ = true;
  std::string encoded_;  // the whole tag, when every character could be encoded
  std::vector<Character> characters_;
};

}  // namespace zorve
