#pragma once

// ZORVE_SSE2 is defined where the compiler may use SSE2, in the words of
// GCC and clang or of MSVC; the line ends are then found 16 bytes a step.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define ZORVE_SSE2 1
#include <emmintrin.h>
#endif
