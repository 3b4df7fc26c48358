#pragma once

// Marks a function that is always inlined, so that a scan written once
// compiles inside each function that carries the instructions of one kind
// of vectors (ZORVE_TARGET) and calls its kernels inline.
#if defined(__GNUC__)
#define ZORVE_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define ZORVE_ALWAYS_INLINE inline
#endif
