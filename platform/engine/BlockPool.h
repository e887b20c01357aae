#pragma once

#include <cstddef>

namespace Engine::detail {

// Small fixed-size blocks for objects and components, recycled through free lists per
// size class: creating and destroying thousands of dots a level should not be a malloc
// storm. Main thread only, like everything that creates objects.
void* PoolAllocate(size_t size);
void PoolFree(void* block, size_t size);

}  // namespace Engine::detail
