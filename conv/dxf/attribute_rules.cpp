#include "conv/dxf/attribute_rules.h"

namespace zorve {

CodeKind kind_Of(std::string_view code) {
  if (markers::is(code, markers::entity_Start)) return CodeKind::entity_Start;
  if (markers::is(code, markers::tag)) return CodeKind::tag;
  if (markers::is(code, markers::flags)) return CodeKind::flags;
  if (markers::is(code, markers::embedded_Object)) return CodeKind::embedded_Object;
  return CodeKind::other;
}

AttributeState::Taken AttributeState::take(CodeKind code, bool attribute) {
  bool ended_Before = false;
  if (open_) {
    if (code != CodeKind::entity_Start) {
      if (pairs_ == most_Pairs) return {Step::too_Many, false};
      ++pairs_;
      open_ = code != CodeKind::flags;
      return {open_ ? Step::held : Step::closes, false};
    }
    open_ = false;
    ended_Before = true;
  }
  if (code == CodeKind::entity_Start && attribute) {
    open_ = true;
    pairs_ = 1;
    return {Step::opens, ended_Before};
  }
  return {Step::outside, ended_Before};
}

Move AttributeMoves::next(std::string_view code, bool behind_Flags) {
  embedded_ = embedded_ || markers::is(code, markers::embedded_Object);
  if (embedded_) return Move::none;
  if (markers::is(code, markers::alignment_X)) return Move::x;
  if (markers::is(code, markers::alignment_Y)) return Move::y;
  if (behind_Flags) return Move::none;
  if (markers::is(code, markers::insertion_X)) return Move::x;
  if (markers::is(code, markers::insertion_Y)) return Move::y;
  if (markers::is(code, markers::height) && height_Given_) return Move::height;
  return Move::none;
}

}  // namespace zorve
