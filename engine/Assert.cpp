/*
 * Writes the misuse with its file and line to stderr, then aborts, so the call never returns.
 */
#include "platform/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::detail {

void MisuseFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "misuse: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine::detail
