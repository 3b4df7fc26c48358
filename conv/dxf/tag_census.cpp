#include "conv/dxf/tag_census.h"

#include <algorithm>
#include <map>

#include "conv/dxf/tag_display.h"

namespace zorve {

std::vector<TagCount> TagTally::shown(int code_Page) const {
  // Values spelled apart ("\U+56F3" and the code page's bytes) show alike.
  std::map<std::string, std::uint64_t> merged;
  for (const auto& [value, count] : few_) merged[display_Tag(value, code_Page)] += count;
  for (const auto& [value, count] : many_) merged[display_Tag(value, code_Page)] += count;
  std::vector<TagCount> tags;
  for (const auto& [tag, count] : merged) tags.push_back({tag, count});
  std::stable_sort(tags.begin(), tags.end(),
                   [](const TagCount& a, const TagCount& b) { return a.count > b.count; });
  return tags;
}

}  // namespace zorve
