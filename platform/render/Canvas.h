#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace Engine {

class WorkerPool;
class ScaledCopies;

// An RGBA drawing target of any size. Pixels are kept premultiplied, one uint32_t each with
// R in the low byte (bytes R, G, B, A in memory), rows top to bottom; where the canvas is
// opaque that is plain RGBA. Every draw call is clipped to the current clip rectangle.
// Colours passed in are straight alpha and multiply the drawn pixels.
// Storage that comes zeroed from the system (calloc), so a new canvas costs no pass over its
// pixels until they are drawn: value-initialising an element writes nothing.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n) {
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    void construct(U* /*p*/) {}  // the memory is zero already
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Pixels() { return Storage(); }
    const uint32_t* Pixels() const { return Storage(); }
    uint32_t* Row(int y) { return Storage() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return Storage() + static_cast<size_t>(y) * width_; }

    // Fills the clip rectangle (the whole canvas when none is pushed) with `color`.
    void Clear(Color color);

    // Clipping: each push intersects with the current clip; pop restores the previous one.
    void PushClip(RectInt rect);
    void PopClip();
    RectInt Clip() const;

    // Draws the sprite's region stretched over `dest` (bilinear), tinted and blended.
    void DrawSprite(const Sprite& sprite, RectF dest, Color tint = {});
    // Draws the `source` region of a texture over `dest`.
    void DrawTexture(const Texture& texture, RectInt source, RectF dest, Color tint = {});
    // Draws the `source` region of a straight-alpha image over `dest`; converts on the fly,
    // so images drawn every frame are better turned into a Texture once.
    void DrawImage(const Image& image, RectInt source, RectF dest, Color tint = {});
    // Like DrawTexture, but snapped to whole pixels and drawn from a copy resampled once to
    // that size and kept: for screen art drawn again every frame at the same size.
    void DrawTextureKept(const Texture& texture, RectInt source, RectF dest, Color tint = {});
    // Whether that copy has been asked for while recording: from then on the recorded draw
    // shows the copy, not the texture scaled by the presenter.
    bool KeptCopySeen(const Texture& texture, RectInt source, RectF dest) const;
    // A solid rectangle, blended.
    void FillRect(RectF dest, Color color);

    // Large draws share their rows out to these threads (not owned; none: the caller's
    // thread alone). The render system gives its threads to the main canvas.
    void SetWorkers(WorkerPool* workers) { workers_.pool = workers; }

    // While a list is set (not owned), draw calls are added to it instead of drawn, for a
    // presenter that draws them itself; the pixels stay as they are. Setting a list starts a
    // frame: the list recorded before must have been presented by then, as copies it alone
    // pointed at may go (a frame fence for the kept copies).
    void Record(DrawList* list);
    bool Recording() const { return recorder_.list != nullptr; }
    // Bytes of the kept copies that recorded lists point at.
    size_t HeldCopyBytes() const;
    // While recording: the `source` region of a texture over a parallelogram (see DrawSlant).
    void RecordSlanted(const Texture& texture, RectInt source, DrawSlant slant, Color tint);

    // Straight-alpha copy of the pixels.
    Image ReadBack() const;
    // Straight-alpha RGBA of one pixel, for tests and pickers.
    Color PixelColor(int x, int y) const;

private:
    // The pixels come at their first use: a canvas that is only recorded from (the GPU's
    // frame) never holds them, which matters where calloc's zero pages are not free (a page's
    // heap). Before that first use every pixel reads as zero all the same.
    uint32_t* Storage() const {
        const size_t n = static_cast<size_t>(width_) * height_;
        if (pixels_.size() != n) pixels_.resize(n);
        return pixels_.data();
    }

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels_;
    std::vector<RectInt> clips_;
    // Not carried over by copies: a copy may outlive the threads.
    struct Workers {
        WorkerPool* pool = nullptr;
        Workers() = default;
        Workers(const Workers&) {}
        Workers& operator=(const Workers&) { return *this; }
    };
    Workers workers_;
    // Resampled copies for DrawTextureKept, by texture content; not shared by copies either.
    struct Kept {
        std::shared_ptr<ScaledCopies> copies;
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }
    };
    Kept kept_;
    struct Recorder {
        DrawList* list = nullptr;
        Recorder() = default;
        Recorder(const Recorder&) {}
        Recorder& operator=(const Recorder&) { return *this; }
    };
    Recorder recorder_;
    void Add(DrawItem::Kind kind, const Texture* texture, RectInt source, RectF dest, Color color);
};

}  // namespace Engine
