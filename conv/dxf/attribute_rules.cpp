#include "conv/dxf/attribute_rules.h"

namespace zorve {

CodeKind kind_Of(std::string_view code) {
  if (markers::is(code, markers::entity_Start)) return CodeKind::entity_Start;
  if (markers::is(code, markers::tag)) return CodeKind::tag;
  if (markers::is(code, markers::flags)) return CodeKind::flags;
  if (markers::is(code, markers::embedded_Object)) return CodeKind::embedded_Object;
  return CodeKind::other;
}

namespace {

// A code line of three characters as one number, to choose by in a switch.
constexpr std::uint32_t key_Of(std::string_view code) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16;
}

}  // namespace

Move AttributeMoves::next(std::string_view code) {
  if (code.size() != 3 || embedded_) return Move::none;
  Move move = Move::none;
  switch (key_Of(code)) {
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

}  // namespace zorve
