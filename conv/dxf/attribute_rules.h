#pragma once

// The rules of ATTRIB entities, in one place for the two ways the drawing is
// read: pair by pair, and in whole stretches whose code lines alone are
// looked at. What opens an attribute, which pair is its tag, what ends it,
// and which values of a matched attribute change.

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "conv/dxf/group_pair.h"
#include "conv/dxf/markers.h"

namespace zorve {

// What a code line is to the rules.
enum class CodeKind { entity_Start, tag, flags, other };

CodeKind kind_Of(std::string_view code);

// Whether an entity whose start has this value is an attribute.
inline bool is_Attribute(std::string_view entity_Name) {
  return markers::is(entity_Name, markers::attribute);
}

inline bool opens_Attribute(const GroupPair& pair) {
  return kind_Of(pair.code) == CodeKind::entity_Start && is_Attribute(pair.value);
}

// Follows a drawing's pairs by the kinds of their code lines, and tells
// where an attribute opens and which pair is its tag: its first tag pair,
// unless its flags pair or the next entity comes first. An attribute's tag
// decides all there is to decide about it: one that does not match passes
// as it is from there on, and a matched one moves its values to the next
// entity (AttributeMoves).
class AttributeState {
 public:
  enum class Step {
    outside,  // the pair belongs to no attribute whose tag is still to come
    opens,    // it opens an attribute
    held,     // it belongs to the open attribute, whose tag is still to come
    tag,      // it is the open attribute's tag
    closes,   // it is the open attribute's flags pair: no tag came
  };
  struct Taken {
    Step step;
    bool ended_Before;  // an open attribute ended before the pair, at the next entity
  };

  bool is_Open() const { return open_; }

  // Takes the next pair; `attribute` says whether an entity start's value
  // is ATTRIB.
  Taken take(CodeKind code, bool attribute) {
    bool ended_Before = false;
    if (open_) {
      if (code != CodeKind::entity_Start) {
        if (code == CodeKind::other) return {Step::held, false};
        open_ = false;
        return {code == CodeKind::tag ? Step::tag : Step::closes, false};
      }
      open_ = false;
      ended_Before = true;
    }
    if (code == CodeKind::entity_Start && attribute) {
      open_ = true;
      return {Step::opens, ended_Before};
    }
    return {Step::outside, ended_Before};
  }

 private:
  bool open_ = false;
};

// A code line of three characters as one number, to choose by in a switch.
constexpr std::uint32_t key_Of(std::string_view code) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16;
}

// What a code line of three characters is to an attribute's pairs.
enum class ThreeCode : std::uint8_t {
  other,
  entity_Start,
  embedded_Object,
  insertion_X,
  insertion_Y,
  alignment_X,
  alignment_Y,
  height,
  flags,
};

// ThreeCode of a key_Of, found in one slot of a small table: an attribute's
// pairs are mostly of other codes, and each costs a multiplication, a load
// and a comparison.
namespace three_Codes {

struct Known {
  std::string_view code;
  ThreeCode three;
};
inline constexpr Known known[] = {
    {markers::entity_Start, ThreeCode::entity_Start},
    {markers::embedded_Object, ThreeCode::embedded_Object},
    {markers::insertion_X, ThreeCode::insertion_X},
    {markers::insertion_Y, ThreeCode::insertion_Y},
    {markers::alignment_X, ThreeCode::alignment_X},
    {markers::alignment_Y, ThreeCode::alignment_Y},
    {markers::height, ThreeCode::height},
    {markers::flags, ThreeCode::flags},
};

inline constexpr unsigned slot_Bits = 5;
using Table = std::array<std::uint64_t, 1u << slot_Bits>;

constexpr std::uint32_t slot_Of(std::uint32_t key, std::uint32_t multiplier) {
  return (key * multiplier) >> (32 - slot_Bits);
}

// The first odd multiplier from a fixed start that gives each known code a
// slot of its own.
constexpr std::uint32_t find_Multiplier() {
  for (std::uint32_t multiplier = 0x9E3779B1u;; multiplier += 2) {
    std::uint32_t used = 0;
    for (const Known& each : known) used |= 1u << slot_Of(key_Of(each.code), multiplier);
    if (std::popcount(used) == std::ssize(known)) return multiplier;
  }
}
inline constexpr std::uint32_t multiplier = find_Multiplier();

// Each known code's key in the low half, its ThreeCode in the high half; an
// empty slot holds 0, ThreeCode::other.
constexpr Table make_Table() {
  Table table{};
  for (const Known& each : known)
    table[slot_Of(key_Of(each.code), multiplier)] =
        key_Of(each.code) | std::uint64_t{static_cast<std::uint8_t>(each.three)} << 32;
  return table;
}
inline constexpr Table table = make_Table();

}  // namespace three_Codes

// The ThreeCode of a code line of three characters, as key_Of gives it;
// ThreeCode::other for any number whose high byte is not zero.
inline ThreeCode three_Code_Of(std::uint32_t key) {
  std::uint64_t entry = three_Codes::table[three_Codes::slot_Of(key, three_Codes::multiplier)];
  return static_cast<std::uint32_t>(entry) == key ? static_cast<ThreeCode>(entry >> 32)
                                                  : ThreeCode::other;
}

// How a value of a matched attribute changes.
enum class Move { none, x, y, height };

// Follows one matched attribute's pairs, from its opening pair on and on
// behind its flags pair up to the next entity, and says which values
// change: the insertion point (10, 20) and the alignment point (11, 21) move
// by the distances, and the height (40) is replaced when one is given;
// behind the flags pair only the alignment point moves. The text object
// that a multiline attribute embeds, from its code 101 on, keeps its values.
class AttributeMoves {
 public:
  explicit AttributeMoves(bool height_Given) : height_Given_(height_Given) {}

  Move next(std::string_view code) {
    return code.size() == 3 ? next_Of(three_Code_Of(key_Of(code))) : Move::none;
  }
  // The same for a code line of three characters, as three_Code_Of gives it:
  // no other changes a value.
  Move next_Of(ThreeCode code) {
    if (embedded_) return Move::none;
    switch (code) {
      case ThreeCode::embedded_Object:
        embedded_ = true;
        return Move::none;
      case ThreeCode::alignment_X:
        return Move::x;
      case ThreeCode::alignment_Y:
        return Move::y;
      case ThreeCode::insertion_X:
        return behind_Flags_ ? Move::none : Move::x;
      case ThreeCode::insertion_Y:
        return behind_Flags_ ? Move::none : Move::y;
      case ThreeCode::height:
        return !behind_Flags_ && height_Given_ ? Move::height : Move::none;
      case ThreeCode::flags:
        behind_Flags_ = true;
        return Move::none;
      case ThreeCode::entity_Start:
      case ThreeCode::other:
        break;
    }
    return Move::none;
  }

 private:
  bool height_Given_;
  bool behind_Flags_ = false;
  bool embedded_ = false;
};

}  // namespace zorve
