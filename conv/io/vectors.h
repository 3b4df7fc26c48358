#pragma once

#include <atomic>
#include <vector>

namespace zorve {

// The kinds of vector instructions the scans can work with, narrowest
// first: a byte at a time, then 16, 32 and 64 bytes at a time.
enum class Vectors { bytewise, sse2, avx2, avx512 };

// Those this machine has and this build can use, narrowest first.
std::vector<Vectors> available_Vectors();

// The widest of them.
Vectors widest_Vectors();

// What the scans use; read on every line end the input's reading looks
// for, so it is at hand here rather than behind a call.
inline std::atomic<Vectors>& vectors_Choice() {
  static std::atomic<Vectors> chosen = widest_Vectors();
  return chosen;
}

// The ones the scans use: the widest available, unless use_Vectors() chose.
inline Vectors chosen_Vectors() { return vectors_Choice().load(std::memory_order_relaxed); }

// Makes the scans use these, one of the available ones, from now on: each
// kind of scan is tested alike on the machine that runs the tests.
inline void use_Vectors(Vectors vectors) {
  vectors_Choice().store(vectors, std::memory_order_relaxed);
}

}  // namespace zorve
