#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorve {

// Compares a typed tag with the tag values of a drawing without converting
// the drawing: the tag is encoded once into the drawing's code page. Writers
// store a character their code page cannot hold as an escape (\U+XXXX, the
// longer \U+ forms, \M+nXXXX: tag_escapes.h), so each character also matches
// in those forms.
class TagMatcher {
 public:
  // `utf8_Tag` as typed; `code_Page` as DrawingEncoding gives it. A tag that
  // is not UTF-8 matches nothing.
  TagMatcher(std::string_view utf8_Tag, int code_Page);
  // Matches no value: for a reading that only counts the tags.
  TagMatcher() : valid_(false) {}

  // For a value without "\U+" or "\M+" in it, the usual one, only compares
  // bytes and allocates nothing.
  bool matches(std::string_view value) const;

 private:
  struct Character {
    char32_t code_Point;
    std::string encoded;  // empty when the code page cannot hold it
    // Each code page of \M+ escapes that holds it in two bytes, and those.
    std::vector<std::pair<int, std::uint16_t>> double_Bytes;
  };

  bool valid_ = true;
  std::string encoded_;  // the whole tag, when every character could be encoded
  std::vector<Character> characters_;
};

}  // namespace zorve
