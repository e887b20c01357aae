#pragma once

// GCC 12 at -O3 (the Release build) finds an overlap in std::string's insert and replace
// where there is none, so `"[" + text` warns -Wrestrict (GCC PR 105651; PR 105329 is the same
// for a one-character assignment). The two marks fence the statements where it fires, and
// nothing more; other compilers see nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define INKDOTS_GCC_PR105651_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define INKDOTS_GCC_PR105651_END _Pragma("GCC diagnostic pop")
#else
#define INKDOTS_GCC_PR105651_BEGIN
#define INKDOTS_GCC_PR105651_END
#endif
