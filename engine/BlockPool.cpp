/*
 * Serves blocks of 1 to 512 bytes from free lists, one per 16-byte size class, and carves new ones
 * from 64 KiB chunks; other sizes go to the heap. PoolFree must get the size that was asked for,
 * as that alone picks the list or the heap. Freed blocks wait in their list for reuse, and chunks
 * are released only with the pools. Nothing here locks, so callers must not overlap. With
 * INKDOTS_NO_POOL defined, all of it is plain heap use and the count stays 0.
 */
#include "platform/engine/BlockPool.h"

#include <new>
#include <vector>

namespace Engine::detail {

#ifdef INKDOTS_NO_POOL
// Sanitizer builds: every block from the heap, so use-after-free is caught.
void* PoolAllocate(size_t size) {
    return ::operator new(size);
}
void PoolFree(void* block, size_t) {
    ::operator delete(block);
}
size_t PoolBytesInUse() {
    return 0;
}
#else
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 512;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

// The link lies in the free block's own first bytes, so the lists need no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    std::vector<void*> chunks;
    char* cursor = nullptr;
    size_t left = 0;
    size_t inUse = 0;

    ~Pools() {
        for (void* c : chunks) ::operator delete(c);
    }

    void* Carve(size_t bytes) {
        // A remainder too small for the request is left unused: with 96 bytes left, a request for
        // 112 starts a new chunk. Sizes are multiples of 16, which keeps the cursor aligned.
        if (left < bytes) {
            cursor = static_cast<char*>(::operator new(kChunkBytes));
            chunks.push_back(cursor);
            left = kChunkBytes;
        }
        void* block = cursor;
        cursor += bytes;
        left -= bytes;
        return block;
    }
};

// Namespace scope, like the handle table: no guard on the allocation path.
Pools g_pools;

Pools& ThePools() {
    return g_pools;
}

size_t ClassOf(size_t size) {
    // Rounds up to a class: 1 to 16 give 0, 17 gives 1, 512 gives 31. Zero would wrap round, so
    // callers sort it out first.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* PoolAllocate(size_t size) {
    if (size == 0 || size > kMaxPooled) return ::operator new(size);
    Pools& p = ThePools();
    const size_t c = ClassOf(size);
    // Counts the rounded size, so 20 bytes add 32; PoolFree takes off the same amount.
    p.inUse += (c + 1) * kGranule;
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    return p.Carve((c + 1) * kGranule);
}

void PoolFree(void* block, size_t size) {
    if (!block) return;
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(block);
        return;
    }
    Pools& p = ThePools();
    const size_t c = ClassOf(size);
    p.inUse -= (c + 1) * kGranule;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[c];
    p.free[c] = b;
}

size_t PoolBytesInUse() {
    return ThePools().inUse;
}
#endif

}  // namespace Engine::detail
