#pragma once

#include <cstdint>
#include <string_view>

#include "conv/dxf/group_pair.h"
#include "conv/io/line_splitter.h"
#include "conv/io/read_window.h"

namespace zorve {

// Reads a DXF file pair by pair from a window on it: two lines make a pair.
// It can hold pairs back in the window, where they stay as read: holding an
// attribute back copies nothing.
class PairReader {
 public:
  PairReader(ReadWindow& window, LineSplitter& lines) : window_(window), lines_(lines) {}

  // The next pair; its lines stay valid until the next call. PairRead::end
  // also at a failed read, an overlong line or a full window, which the
  // window and the splitter tell.
  PairRead get_Pair(GroupPair& pair);

  // Makes the pair get_Pair returned last the next one to read again; only
  // before the next get_Pair.
  void put_Back();

  // Keeps the pair get_Pair returned last, and every pair after it, in the
  // window until release(); they are found by their offset from the first.
  void hold() { holding_ = true; }
  void release() { holding_ = false; }
  std::size_t held_Offset(std::string_view line) const {
    return window_.offset_From_Pin(line.data());
  }
  std::string_view held(std::size_t offset, std::size_t size) const {
    return window_.pinned(offset, size);
  }
  // How many held bytes get_Pair has gone past.
  std::size_t held_Size() const { return window_.since_Pin(); }

 private:
  ReadWindow& window_;
  LineSplitter& lines_;
  bool holding_ = false;
  std::size_t pair_Start_ = 0;  // of the pair read last, from the window's pin
};

}  // namespace zorve
