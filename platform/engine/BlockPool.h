#pragma once

#include <cstddef>

namespace Engine::detail {

// Small fixed-size blocks for objects and components, recycled through free lists per
// size class: creating and destroying thousands of dots a level should not be a malloc
// storm. Main thread only, like everything that creates objects.
void* PoolAllocate(size_t size);
void PoolFree(void* block, size_t size);
// Bytes of pooled blocks handed out and not yet given back.
size_t PoolBytesInUse();

}  // namespace Engine::detail
