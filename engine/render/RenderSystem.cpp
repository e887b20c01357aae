#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/render/WorldRasterizer.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

int DefaultThreads() {
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 8u));
}

int64_t SortKey(const SpriteRenderer& r, uint32_t sequence) {
    return (static_cast<int64_t>(r.sortingOrder) << 32) | sequence;
}

// Maps world units onto one canvas for one camera.
struct ViewMap {
    float ppu, cx, cy, halfW, halfH;
    float X(float wx) const { return (wx - cx) * ppu + halfW; }
    float Y(float wy) const { return halfH - (wy - cy) * ppu; }
    WorldRasterizer::PixelToWorld ToWorld() const {
        return {cx - halfW / ppu, 1.0f / ppu, cy + halfH / ppu, -1.0f / ppu};
    }
};

}  // namespace

RenderSystem::RenderSystem(World& /*world*/)
    : main_(1080, 1920), rasterizer_(std::make_unique<WorldRasterizer>(DefaultThreads())) {
    main_.SetWorkers(rasterizer_->Pool());
}

RenderSystem::~RenderSystem() {
    for (SpriteRenderer* r : renderers_)
        if (r) r->registryIndex_ = kNone;
    for (Camera* c : cameras_) c->registered_ = false;
    for (ParticleSystem* p : particles_) p->registered_ = false;
}

void RenderSystem::SetThreadCount(int threads) {
    rasterizer_->SetThreads(threads);
    main_.SetWorkers(rasterizer_->Pool());
}

void RenderSystem::SetMainCanvasSize(int width, int height) {
    if (width == main_.Width() && height == main_.Height()) return;
    main_.Resize(width, height);
    stale_ = true;
}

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
    if (r.sequence_ == 0) r.sequence_ = nextSequence_++;
    const SpriteRenderer* before = renderers_.empty() ? nullptr : renderers_.back();
    r.registryIndex_ = renderers_.size();
    renderers_.push_back(&r);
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

void RenderSystem::SortRenderers() {
    if (holes_ > 0) {
        std::erase(renderers_, nullptr);
        holes_ = 0;
        sorted_ = false;  // indices moved
    }
    // Sorting orders are plain fields, so a change shows only here.
    if (sorted_) {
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
        for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = i;
    }
    sorted_ = true;
}

void RenderSystem::Render() {
    stale_ = false;
    std::vector<Camera*> cameras = cameras_;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    bool mainDrawn = false;
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        RenderCamera(*camera, camera->target ? *camera->target : main_);
        mainDrawn = mainDrawn || !camera->target;
    }
    // Without a world view the screen layers still start from a clean frame.
    if (!mainDrawn) main_.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    for (const LayerEntry& entry : std::vector<LayerEntry>(layers_)) entry.layer->Draw(main_);
}

void RenderSystem::RenderCamera(const Camera& camera, Canvas& canvas) {
    SortRenderers();
    WorldRasterizer& raster = *rasterizer_;
    raster.Begin(canvas, camera.clearBackground, camera.backgroundColor);
    if (canvas.Width() <= 0 || canvas.Height() <= 0 || camera.orthographicSize <= 0.0f) {
        raster.Flush();
        lastDrawn_ = 0;
        return;
    }
    const Vec3 eye = camera.GetObject().WorldPosition();
    const ViewMap view{canvas.Height() / (2.0f * camera.orthographicSize), eye.x, eye.y,
                       canvas.Width() * 0.5f, canvas.Height() * 0.5f};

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
            if (life > ps.fadeStart && ps.fadeStart < 1.0f)
                fade = std::max(0.0f, 1.0f - (life - ps.fadeStart) / (1.0f - ps.fadeStart));
            Color c = p.color;
            c.a *= fade;
            // A spinning square seen edge-on: its width swings with the spin.
            const float w = p.size * std::max(0.15f, std::abs(std::cos(p.phase))) * view.ppu;
            const float h = p.size * view.ppu;
            raster.AddRect({view.X(p.position.x) - w * 0.5f, view.Y(p.position.y) - h * 0.5f, w, h},
                           c);
        }
    };

    for (const SpriteRenderer* r : renderers_) {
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
        const float top = p.y - pivot.y * h + h;
        const RectF dest{view.X(left), view.Y(top), w * view.ppu, h * view.ppu};
        if (r->mask)
            raster.AddMaskedSprite(r->sprite, dest, r->color, *r->mask, view.ToWorld());
        else
            raster.AddSprite(r->sprite, dest, r->color);
    }
    while (nextBurst < bursts.size()) drawBurst(*bursts[nextBurst++]);
    lastDrawn_ = raster.ItemCount();
    raster.Flush();
}

}  // namespace Engine
