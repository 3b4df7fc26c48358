#include "conv/io/vectors.h"

#include "conv/io/byte_classes.h"

namespace zorve {

Vectors widest_Vectors() {
#if defined(ZORVE_VECTOR_CHOICE)
  __builtin_cpu_init();
  bool bits = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
              __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul");
  if (bits && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi2"))
    return Vectors::avx512;
  if (bits && __builtin_cpu_supports("avx2")) return Vectors::avx2;
#endif
#if defined(ZORVE_SSE2)
  return Vectors::sse2;
#else
  return Vectors::bytewise;
#endif
}

std::vector<Vectors> available_Vectors() {
  std::vector<Vectors> available;
  for (Vectors kind : {Vectors::bytewise, Vectors::sse2, Vectors::avx2, Vectors::avx512})
    if (kind <= widest_Vectors()) available.push_back(kind);
  return available;
}

}  // namespace zorve
