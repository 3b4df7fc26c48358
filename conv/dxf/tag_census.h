#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorve {

struct TagCount {
  std::string tag;  // as display_Tag shows it
  std::uint64_t count = 0;
};

// Counts the tags of a drawing's attributes as a pass over the drawing meets
// them, each as the drawing holds it.
class TagTally {
 public:
  // One attribute's tag more. A drawing's attributes mostly carry a few
  // tags again and again: those are compared before anything is hashed.
  void count(std::string_view value) {
    for (auto& [tag, count] : few_)
      if (tag == value) {
        ++count;
        return;
      }
    if (few_.size() < few_Most)
      few_.emplace_back(value, 1);
    else
      ++many_[std::string(value)];
  }

  // The tags counted, as display_Tag shows them in the drawing's code page,
  // with how many attributes carry each: the most frequent first, then in
  // the order of the tags as shown. Values that show alike count as one
  // tag: they match alike.
  std::vector<TagCount> shown(int code_Page) const;

 private:
  static constexpr std::size_t few_Most = 16;
  std::vector<std::pair<std::string, std::uint64_t>> few_;
  std::unordered_map<std::string, std::uint64_t> many_;
};

}  // namespace zorve
