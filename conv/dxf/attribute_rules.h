#pragma once

// The rules of ATTRIB entities, in one place for the two ways the drawing is
// read: pair by pair, and in whole stretches whose code lines alone are
// looked at. What opens an attribute, which pair is its tag, what ends it,
// and which values of a matched attribute change.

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
    return code.size() == 3 ? next_Of_Three(key_Of(code)) : Move::none;
  }
  // The same for a code line of three characters, as key_Of gives it: no
  // other changes a value.
  Move next_Of_Three(std::uint32_t key) {
    if (embedded_) return Move::none;
    Move move = Move::none;
    switch (key) {
      case key_Of(markers::embedded_Object):
        embedded_ = true;
        break;
      case key_Of(markers::alignment_X):
        move = Move::x;
        break;
      case key_Of(markers::alignment_Y):
        move = Move::y;
        break;
      case key_Of(markers::insertion_X):
        if (!behind_Flags_) move = Move::x;
        break;
      case key_Of(markers::insertion_Y):
        if (!behind_Flags_) move = Move::y;
        break;
      case key_Of(markers::height):
        if (!behind_Flags_ && height_Given_) move = Move::height;
        break;
      case key_Of(markers::flags):
        behind_Flags_ = true;
        break;
    }
    return move;
  }

 private:
  bool height_Given_;
  bool behind_Flags_ = false;
  bool embedded_ = false;
};

}  // namespace zorve
