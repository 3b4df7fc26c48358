#include "support/each_vectors.h"

namespace zorve::testing {

void with_Each_Vectors(const std::function<void(Vectors)>& run) {
  struct Restore {
    Vectors chosen = chosen_Vectors();
    ~Restore() { use_Vectors(chosen); }
  } restore;
  for (Vectors kind : available_Vectors()) {
    use_Vectors(kind);
    run(kind);
  }
}

const char* vectors_Name(Vectors vectors) {
  switch (vectors) {
    case Vectors::bytewise:
      return "bytewise";
    case Vectors::sse2:
      return "SSE2";
    case Vectors::avx2:
      return "AVX2";
    case Vectors::avx512:
      return "AVX-512";
  }
  return "?";
}

}  // namespace zorve::testing
