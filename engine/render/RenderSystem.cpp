/*
 * Draws one frame of the world: cameras in depth order, each showing sprites and particle bursts
 * in paint order, then the screen layers on top of the main canvas. Components put themselves on
 * the lists through Register and Unregister, and Render walks those lists. VisitItems is the one
 * walk over a camera's items; KeyOf digests what it yields, RenderCamera rasterises it and
 * RecordCamera writes it into a draw list. The digest of the last frame decides whether a new one
 * is skipped, drawn in part or drawn whole, so whatever disturbs the main canvas between frames
 * has to clear haveKey_.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/render/Damage.h"
#include "engine/render/SpriteMips.h"
#include "engine/render/WorldRasterizer.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameKey.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {

namespace {

// Stands in registryIndex_ for a renderer that is not on the list.
constexpr size_t kNone = static_cast<size_t>(-1);
// Sprites up to this many pixels are drawn from copies at their size, as in the rasteriser.
constexpr float kSmallArea = 256.0f * 256.0f;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
inline float RoundPixel(float v) {
    return std::floor(v + 0.5f);
}

int DefaultThreads() {
    // The standard lets this return 0 when the count is unknown, so the lower bound matters too.
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 8u));
}

// The order fills the upper half and the sequence the lower, so order 1 with sequence 5 gives
// 0x100000005. The sequence decides only between equal orders, and a negative order still sorts
// below zero.
int64_t SortKey(const SpriteRenderer& r, uint32_t sequence) {
    return (static_cast<int64_t>(r.sortingOrder) << 32) | sequence;
}

// Maps world units onto one canvas for one camera.
struct ViewMap {
    float ppu, cx, cy, midX, midY;
    // With ppu 100, cx 0 and midX 540, world x 1 lands on pixel 640. Y is subtracted instead,
    // because world y grows upwards and pixel rows grow downwards.
    float X(float wx) const { return (wx - cx) * ppu + midX; }
    float Y(float wy) const { return midY - (wy - cy) * ppu; }
    // The inverse as offset and step for each axis. With the numbers above, x starts at 0 - 540 /
    // 100 = -5.4 and steps 0.01, so pixel 640 gives back 1.
    WorldRasterizer::PixelToWorld ToWorld() const {
        return {cx - midX / ppu, 1.0f / ppu, cy + midY / ppu, -1.0f / ppu};
    }
};

}  // namespace

RenderSystem::RenderSystem(World& /*world*/)
    : main_(1080, 1920),
      rasterizer_(std::make_unique<WorldRasterizer>(DefaultThreads())),
      mips_(std::make_unique<SpriteMips>()),
      damage_(std::make_unique<Damage>()) {
    // The canvas borrows the rasteriser's pool, so the rasteriser has to exist by now.
    main_.SetWorkers(rasterizer_->Pool());
}

// Components may outlive the system; clearing their marks makes a later Unregister on them return
// at once. Renderers can hold null holes, the other two lists cannot.
RenderSystem::~RenderSystem() {
    for (SpriteRenderer* r : renderers_)
        if (r) r->registryIndex_ = kNone;
    for (Camera* c : cameras_) c->registered_ = false;
    for (ParticleSystem* p : particles_) p->registered_ = false;
}

void RenderSystem::SetThreadCount(int threads) {
    rasterizer_->SetThreads(threads);
    // SetThreads may have replaced the pool, which leaves the canvas with the old one until this
    // call.
    main_.SetWorkers(rasterizer_->Pool());
}

// Switching modes empties the list and forgets the key, so the next frame is drawn in full in the
// new mode and is not skipped as unchanged.
void RenderSystem::SetRecordMain(bool record) {
    if (record == recordMain_) return;
    recordMain_ = record;
    list_.Reset(0, 0);
    stale_ = true;
    haveKey_ = false;
}

void RenderSystem::SetMainCanvasSize(int width, int height) {
    if (width == main_.Width() && height == main_.Height()) return;
    main_.Resize(width, height);
    stale_ = true;
    haveKey_ = false;
}

// On demand, a tick only marks the frame as due, and several ticks before DrawIfStale cost a
// single Render.
void RenderSystem::Tick(Phase phase) {
    if (phase != Phase::Render) return;
    if (onDemand_)
        stale_ = true;
    else
        Render();
}

void RenderSystem::DrawIfStale() {
    if (stale_) Render();
}

void RenderSystem::Register(SpriteRenderer& r) {
    if (r.registryIndex_ != kNone) return;
    // The number is given once and kept through Unregister, so a renderer that is switched off and
    // on returns to its old place among those of equal order.
    if (r.sequence_ == 0) r.sequence_ = nextSequence_++;
    const SpriteRenderer* before = renderers_.empty() ? nullptr : renderers_.back();
    r.registryIndex_ = renderers_.size();
    renderers_.push_back(&r);
    // If the last slot is a hole there is nothing to compare with, but then holes_ is above zero
    // and SortRenderers sorts anyway.
    if (before && SortKey(*before, before->sequence_) > SortKey(r, r.sequence_)) sorted_ = false;
}

void RenderSystem::Unregister(SpriteRenderer& r) {
    if (r.registryIndex_ == kNone) return;
    // A hole keeps the order; holes are closed at the next frame.
    renderers_[r.registryIndex_] = nullptr;
    r.registryIndex_ = kNone;
    ++holes_;
}

void RenderSystem::Register(Camera& c) {
    if (c.registered_) return;
    c.registered_ = true;
    cameras_.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    // Erasing keeps the others in order, which Render relies on for cameras of equal depth.
    std::erase(cameras_, &c);
}

void RenderSystem::Register(ParticleSystem& p) {
    if (p.registered_) return;
    p.registered_ = true;
    particles_.push_back(&p);
}

void RenderSystem::Unregister(ParticleSystem& p) {
    if (!p.registered_) return;
    p.registered_ = false;
    std::erase(particles_, &p);
}

// Removing first keeps a layer on the list once, so adding it again moves it. It goes behind its
// equals: adding order 10 to 0, 10, 20 puts it third.
void RenderSystem::AddScreenLayer(ScreenLayer* layer, int order) {
    if (!layer) return;
    RemoveScreenLayer(layer);
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](int o, const LayerEntry& e) { return o < e.order; });
    layers_.insert(at, {layer, order});
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase_if(layers_, [layer](const LayerEntry& e) { return e.layer == layer; });
}

// Leaves renderers_ free of nulls, in SortKey order and with each registryIndex_ equal to its
// position. VisitItems dereferences the entries without a check, so it calls this first.
void RenderSystem::SortRenderers() {
    if (holes_ > 0) {
        std::erase(renderers_, nullptr);
        holes_ = 0;
        sorted_ = false;  // indices moved
    }
    // Sorting orders are plain fields, so a change shows only here.
    if (sorted_) {
        // One pass over neighbours is enough to prove the order, and a frame without changes
        // avoids the sort.
        for (size_t i = 1; i < renderers_.size(); ++i)
            if (SortKey(*renderers_[i - 1], renderers_[i - 1]->sequence_) >
                SortKey(*renderers_[i], renderers_[i]->sequence_)) {
                sorted_ = false;
                break;
            }
    }
    if (!sorted_) {
        std::sort(renderers_.begin(), renderers_.end(),
                  [](const SpriteRenderer* a, const SpriteRenderer* b) {
                      return SortKey(*a, a->sequence_) < SortKey(*b, b->sequence_);
                  });
        // Unregister writes its hole through this index, so a stale one would knock out another
        // renderer.
        for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = i;
    }
    sorted_ = true;
}

void RenderSystem::Render() {
    // Cleared before drawing, so a change of size or mode made by a layer while it draws still
    // marks the next frame as due.
    stale_ = false;
    // A copy is sorted and filtered, so cameras_ keeps its registration order, and the stable sort
    // uses that order between equal depths.
    std::vector<Camera*> cameras = cameras_;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    const RectInt whole{0, 0, main_.Width(), main_.Height()};
    changed_ = whole;
    if (skipUnchanged_) {
        uint64_t key = 0, layerKey = 0;
        // KeyOf enters the items into damage_, so this has to come before it.
        damage_->Begin();
        const bool known = KeyOf(cameras, key, layerKey);
        // The canvas still shows this very frame, so it is left untouched. An unknown key never
        // matches, because haveKey_ takes the value of known below.
        if (known && haveKey_ && key == lastKey_) {
            frameDrawn_ = false;
            return;
        }
        // A layer that does not mark its items gives no bounds for its change, so a partial frame
        // needs the digest of those layers to be the same as last time.
        if (changesOnly_ && known && haveKey_ && layerKey == lastLayerKey_) {
            changed_ = damage_->Changed(main_.Width(), main_.Height(), true);
            // Nothing on the main canvas moved, yet the key did (a view onto another canvas).
            if (changed_.w <= 0 || changed_.h <= 0) changed_ = whole;
        }
        damage_->Commit();
        lastKey_ = key;
        lastLayerKey_ = layerKey;
        haveKey_ = known;
    }
    frameDrawn_ = true;
    // Tells RenderCamera that it runs inside a frame, so it leaves the new key alone.
    inRender_ = true;
    const bool partial = !(changed_ == whole);
    // Both RenderCamera and RecordCamera take their area from the canvas clip, so it has to be set
    // before the camera loop.
    if (partial) main_.PushClip(changed_);
    if (recordMain_) {
        // The old list goes before the mips begin their frame, since its items may point into the
        // atlas pages that BeginFrame drops.
        list_.Reset(main_.Width(), main_.Height());
        mips_->BeginFrame();
    }
    bool mainDrawn = false;
    for (Camera* camera : cameras) {
        // Only views of the main canvas are recorded; a camera with its own target is rasterised
        // in either mode.
        if (recordMain_ && !camera->target)
            RecordCamera(*camera);
        else
            RenderCamera(*camera, camera->target ? *camera->target : main_);
        mainDrawn = mainDrawn || !camera->target;
    }
    // Attached after the cameras, which append to the list themselves, and detached once the
    // layers are done.
    if (recordMain_) main_.Record(&list_);
    // Without a world view the screen layers still start from a clean frame.
    if (!mainDrawn) main_.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    // Iterates over a copy, so a layer that adds or removes layers while drawing does not upset
    // the loop.
    for (const LayerEntry& entry : std::vector<LayerEntry>(layers_)) entry.layer->Draw(main_);
    main_.Record(nullptr);
    if (partial) main_.PopClip();
    inRender_ = false;
}

// Digests all that the frame would show into out, and the layers that mark no items into layers as
// well. Main canvas items also go to damage_ with their bounds. Returns false, leaving both
// outputs unset, as soon as one layer cannot give a key.
bool RenderSystem::KeyOf(const std::vector<Camera*>& cameras, uint64_t& out, uint64_t& layers) {
    FrameKey key;
    key.Add(main_.Width());
    key.Add(main_.Height());
    for (const Camera* camera : cameras) {
        const Canvas& canvas = camera->target ? *camera->target : main_;
        // Only the main canvas is drawn in part; items of other views count in the key.
        Damage* damage = camera->target ? nullptr : damage_.get();
        FrameKey view;
        view.Add(static_cast<const void*>(&canvas));
        view.Add(canvas.Width());
        view.Add(canvas.Height());
        view.Add(camera->clearBackground);
        view.Add(camera->backgroundColor);
        key.Add(view.Value());
        // The view itself is entered with the whole canvas as its bounds, since a new background
        // or size concerns every pixel.
        if (damage) damage->Add(view.Value(), RectInt{0, 0, canvas.Width(), canvas.Height()});
        struct Sink {
            FrameKey& key;
            Damage* damage;
            RenderSystem& system;
            void Item(const FrameKey& item, RectF dest) {
                key.Add(item.Value());
                if (damage) damage->Add(item.Value(), dest);
            }
            void Sprite(const Engine::Sprite& sprite, RectF dest, Color tint,
                        const std::shared_ptr<const RegionMask>& mask, const ViewMap&) {
                FrameKey item;
                item.Add(sprite);
                item.Add(dest);
                item.Add(tint);
                if (mask) item.Add(system.MaskKey(mask));
                Item(item, dest);
            }
            void Rect(RectF dest, Color color) {
                FrameKey item;
                item.Add(dest);
                item.Add(color);
                Item(item, dest);
            }
        } sink{key, damage, *this};
        VisitItems(*camera, canvas, sink);
    }
    // Layers that mark their items are drawn in part with the world; the others count whole.
    FrameKey layerKey;
    std::vector<FrameKey::Mark> marks;
    for (const LayerEntry& entry : layers_) {
        FrameKey one;
        // Has to be set before AddKey, which is where the layer fills in its digest.
        if (entry.layer->MarksItems()) one.SetMarks(&marks);
        one.Add(static_cast<const void*>(entry.layer));
        if (!entry.layer->AddKey(one)) return false;
        key.Add(one.Value());
        if (!entry.layer->MarksItems()) layerKey.Add(one.Value());
    }
    for (const FrameKey::Mark& m : marks) damage_->Add(m.digest, m.bounds);
    layers = layerKey.Value();
    out = key.Value();
    return true;
}

// Returns a digest of the mask's content, kept by address so that a large mask is not read again
// every frame.
uint64_t RenderSystem::MaskKey(const std::shared_ptr<const RegionMask>& mask) {
    // Masks never change, but a freed one's address may come back with other coverage.
    auto it = maskKeys_.find(mask.get());
    // The stored owner does not keep the mask alive. If it is gone, or the address now belongs to
    // another mask, the comparison fails and the digest is made anew.
    if (it != maskKeys_.end() && it->second.owner.lock() == mask) return it->second.key;
    // Bounds the map, which may hold entries of freed masks; clearing it costs only new digests.
    if (maskKeys_.size() > 4096) maskKeys_.clear();
    FrameKey key;
    key.Add(mask->origin);
    key.Add(mask->cell);
    key.Add(mask->width);
    key.Add(mask->height);
    const std::vector<uint8_t>& alpha = mask->alpha;
    size_t i = 0;
    // Takes eight bytes at a time, copied because the data need not be aligned for a 64-bit read.
    // Of 20 bytes, two words go in here and the last four singly below.
    for (; i + 8 <= alpha.size(); i += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, alpha.data() + i, 8);
        key.Add(eight);
    }
    for (; i < alpha.size(); ++i) key.Add(static_cast<uint64_t>(alpha[i]));
    maskKeys_[mask.get()] = {mask, key.Value()};
    return key.Value();
}

// Hands the sink every visible item of the camera from back to front, as pixel rectangles on the
// canvas. Sizes may be negative, which means flipped, and items may lie off the canvas; culling is
// left to the sink.
template <class Sink>
void RenderSystem::VisitItems(const Camera& camera, const Canvas& canvas, Sink& sink) {
    SortRenderers();
    // orthographicSize is half the view's height and divides the port height below: 1920 pixels at
    // size 9.6 give 1920 / 19.2 = 100 pixels a unit. Zero or less has no such scale.
    if (canvas.Width() <= 0 || canvas.Height() <= 0 || camera.orthographicSize <= 0.0f) return;
    const RectF port = camera.ViewportIn(
        {static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
    if (port.w <= 0.0f || port.h <= 0.0f) return;
    const Vec3 eye = camera.GetObject().WorldPosition();
    // The eye sits at the viewport's centre.
    const ViewMap view{port.h / (2.0f * camera.orthographicSize), eye.x, eye.y,
                       port.x + port.w * 0.5f, port.y + port.h * 0.5f};

    std::vector<ParticleSystem*> bursts;
    for (ParticleSystem* p : particles_)
        if (p->IsPlaying() && p->IsActiveAndEnabled()) bursts.push_back(p);
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleSystem* a, const ParticleSystem* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    size_t nextBurst = 0;
    auto drawBurst = [&](const ParticleSystem& ps) {
        for (const ParticleSystem::Particle& p : ps.particles_) {
            const float life = p.age / p.lifetime;
            float fade = 1.0f;
            // With fadeStart 0.5, a life of 0.75 gives 1 - 0.25 / 0.5 = 0.5. The second test turns
            // fading off at a fadeStart of 1 and keeps the divisor above zero.
            if (life > ps.fadeStart && ps.fadeStart < 1.0f)
                fade = std::max(0.0f, 1.0f - (life - ps.fadeStart) / (1.0f - ps.fadeStart));
            Color c = p.color;
            c.a *= fade;
            // A spinning square seen edge-on: its width swings with the spin.
            const float w = p.size * std::max(0.15f, std::abs(std::cos(p.phase))) * view.ppu;
            const float h = p.size * view.ppu;
            // The position is the particle's centre, so half the size is taken off each way.
            sink.Rect({view.X(p.position.x) - w * 0.5f, view.Y(p.position.y) - h * 0.5f, w, h}, c);
        }
    };

    for (const SpriteRenderer* r : renderers_) {
        // Merges two sorted lists. The comparison is strict, so a burst is painted over the
        // renderers of its own order and under those of the next.
        while (nextBurst < bursts.size() && bursts[nextBurst]->sortingOrder < r->sortingOrder)
            drawBurst(*bursts[nextBurst++]);
        if (!r->sprite || r->color.a <= 0.0f) continue;
        const Object& object = r->GetObject();
        if (!object.ActiveInHierarchy()) continue;
        const Vec3 p = object.WorldPosition();
        const Vec3 s = object.WorldScale();
        const Vec2 size = r->sprite.WorldSize();
        const float w = size.x * s.x;
        const float h = size.y * s.y;
        const Vec2 pivot = r->sprite.Pivot();
        const float left = p.x - pivot.x * w;
        // The pivot gives the bottom edge and one height more the top: p.y 2, h 1 and pivot 0.5
        // give 1.5 and 2.5.
        const float top = p.y - pivot.y * h + h;
        sink.Sprite(r->sprite, {view.X(left), view.Y(top), w * view.ppu, h * view.ppu}, r->color,
                    r->mask, view);
    }
    while (nextBurst < bursts.size()) drawBurst(*bursts[nextBurst++]);
}

void RenderSystem::RenderCamera(const Camera& camera, Canvas& canvas) {
    WorldRasterizer& raster = *rasterizer_;
    raster.Begin(canvas, camera.clearBackground, camera.backgroundColor);
    struct Sink {
        WorldRasterizer& raster;
        void Sprite(const Engine::Sprite& sprite, RectF dest, Color tint,
                    const std::shared_ptr<const RegionMask>& mask, const ViewMap& view) {
            if (mask)
                raster.AddMaskedSprite(sprite, dest, tint, *mask, view.ToWorld());
            else
                raster.AddSprite(sprite, dest, tint);
        }
        void Rect(RectF dest, Color color) { raster.AddRect(dest, color); }
    } sink{raster};
    VisitItems(camera, canvas, sink);
    lastDrawn_ = raster.ItemCount();
    raster.Flush();
    // Drawn from outside a frame (a snapshot), a canvas may no longer hold what the last key
    // says; the next frame is drawn in full.
    if (!inRender_) haveKey_ = false;
}

// Appends the camera's items to list_ in paint order. Flips, culling and sizes follow the
// rasteriser, so a presenter of the list gets the same picture to draw.
void RenderSystem::RecordCamera(const Camera& camera) {
    // Stamped on every item, so each carries its own limits.
    const RectInt clip = main_.Clip();
    if (camera.clearBackground) {
        DrawItem clear;
        clear.kind = DrawItem::Kind::Clear;
        clear.color = camera.backgroundColor;
        clear.clip = clip;
        list_.items.push_back(clear);
    }
    // Taken after the clear, so lastDrawn_ counts sprites and rectangles only.
    const size_t first = list_.items.size();
    struct Sink {
        DrawList& list;
        SpriteMips& mips;
        RectInt clip;
        // Well outside the clip: off the canvas, or off the changed area of a partial frame
        // (the margin covers snapping to whole pixels; the clip cuts the rest).
        bool Culled(const RectF& d) const {
            constexpr float kMargin = 2.0f;
            return d.x >= static_cast<float>(clip.x + clip.w) + kMargin ||
                   d.y >= static_cast<float>(clip.y + clip.h) + kMargin ||
                   d.x + d.w <= static_cast<float>(clip.x) - kMargin ||
                   d.y + d.h <= static_cast<float>(clip.y) - kMargin;
        }
        // Compares with the last mask only, which is enough for runs of dots from one region. A
        // region that comes back after another gets a second entry.
        uint32_t MaskIndex(const std::shared_ptr<const RegionMask>& mask, const ViewMap& view) {
            const RectF rect{
                view.X(mask->origin.x), view.Y(mask->origin.y + mask->height * mask->cell),
                mask->width * mask->cell * view.ppu, mask->height * mask->cell * view.ppu};
            if (!list.masks.empty()) {
                const DrawMask& last = list.masks.back();
                if (last.mask == mask && last.rect.x == rect.x && last.rect.y == rect.y &&
                    last.rect.w == rect.w && last.rect.h == rect.h)
                    return static_cast<uint32_t>(list.masks.size() - 1);
            }
            list.masks.push_back({mask, rect});
            return static_cast<uint32_t>(list.masks.size() - 1);
        }
        void Sprite(const Engine::Sprite& sprite, RectF dest, Color tint,
                    const std::shared_ptr<const RegionMask>& mask, const ViewMap& view) {
            const RectInt source = sprite.Rect();
            if (tint.a <= 0.0f || source.w <= 0 || source.h <= 0) return;
            // Made positive for the tests and the snapping, and turned back at the end: x 100 with
            // width -40 becomes 60 and 40, then 100 and -40 again.
            const bool flipX = dest.w < 0.0f, flipY = dest.h < 0.0f;
            if (flipX) dest.x += dest.w, dest.w = -dest.w;
            if (flipY) dest.y += dest.h, dest.h = -dest.h;
            if (dest.w <= 0.0f || dest.h <= 0.0f || Culled(dest)) return;
            DrawItem item;
            item.color = tint;
            item.clip = clip;
            if (mask) {
                const WorldRasterizer::PixelToWorld w = view.ToWorld();
                // Pixel y runs against world y, so y0 is the larger one; the min and max below put
                // the corners in order.
                const float x0 = w.a + dest.x * w.b, x1 = w.a + (dest.x + dest.w) * w.b;
                const float y0 = w.c + dest.y * w.d, y1 = w.c + (dest.y + dest.h) * w.d;
                if (mask->Over(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                               std::max(y0, y1)) == RegionMask::Cover::None)
                    return;
                // Wholly covered dots stay in their region's run: one masked pass a region.
                item.mask = MaskIndex(mask, view);
            }
            if (dest.w * dest.h <= kSmallArea || mask) {
                // Snapped to whole pixels as the rasteriser does, from the nearest level.
                const float w = std::max(1.0f, RoundPixel(dest.w));
                const float h = std::max(1.0f, RoundPixel(dest.h));
                const SpriteMips::Pick pick = mips.For(sprite, w, h);
                item.texture = pick.texture;
                item.source = pick.source;
                // Rounds around the centre: x 10.3 with width 12.6 gives width 13 and x 10.3 + 6.3
                // - 6.5 = 10.1, so 10.
                item.dest = {RoundPixel(dest.x + dest.w * 0.5f - w * 0.5f),
                             RoundPixel(dest.y + dest.h * 0.5f - h * 0.5f), w, h};
            } else {
                // Large unmasked sprites keep their exact place and use the texture directly,
                // without a chain in the atlas.
                item.texture = sprite.GetTexture();
                item.source = source;
                item.dest = dest;
            }
            if (flipX) item.dest.x += item.dest.w, item.dest.w = -item.dest.w;
            if (flipY) item.dest.y += item.dest.h, item.dest.h = -item.dest.h;
            list.items.push_back(item);
        }
        void Rect(RectF dest, Color color) {
            if (dest.w < 0.0f) dest.x += dest.w, dest.w = -dest.w;
            if (dest.h < 0.0f) dest.y += dest.h, dest.h = -dest.h;
            if (color.a <= 0.0f || Culled(dest)) return;
            DrawItem item;
            item.kind = DrawItem::Kind::Rect;
            item.dest = dest;
            item.color = color;
            item.clip = clip;
            list.items.push_back(item);
        }
    } sink{list_, *mips_, clip};
    VisitItems(camera, main_, sink);
    lastDrawn_ = list_.items.size() - first;
}

}  // namespace Engine
