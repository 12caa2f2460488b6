#ifndef EYELINE_ALWAYS_INLINE_HPP
#define EYELINE_ALWAYS_INLINE_HPP

// Forced inlining where GCC -O2 would call the crossing's common paths out
// of line: inline, each call site keeps its own branch history and the
// compiler sees one stretch of straight code (about 3% of a crossing,
// measured). It changes no result, and elsewhere it is plain inline.
#if defined(__GNUC__)
#define EYELINE_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define EYELINE_ALWAYS_INLINE inline
#endif

#endif
