/*
 * Draws an engine draw list through SDL's renderer into a frame-sized target texture, which stays
 * between draws so that a list may repaint only part of it. Draw walks the items in order; Emit
 * gathers neighbours with the same texture and clip into one batch, and Flush sends it. Items
 * under a mask go through a second target, the layer, and are cut by the mask before they reach
 * the frame. Uploaded textures are cached by content and masks by address, and Sweep frees them at
 * the end of a draw. All colours are premultiplied from upload to target; only ReadBack undoes it.
 */
#include "backends/sdl/GpuPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Backend {

namespace {

// Textures not used for this many draws are let go; past the budget, any not used by the
// draw in hand are.
constexpr uint64_t kUnusedDraws = 120;
// 192 MiB of uploaded pixels at four bytes each. A 4096 x 4096 texture takes 64 MiB, so three of
// them just fit. Masks and the two targets are not counted.
constexpr size_t kKeptBudget = 192u << 20;

// Rectangles that do not meet give a width or height of 0, never a negative one, and Emit and
// DrawMasked take that as nothing to draw.
Engine::RectInt Intersect(Engine::RectInt a, Engine::RectInt b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A straight-alpha colour as the premultiplied vertex colour that tints premultiplied texels.
SDL_Color Premultiplied(Engine::Color c) {
    // Alpha is clamped before it multiplies the colour, so no channel can exceed alpha. White at
    // alpha 0.5 becomes 128 in all four bytes.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

SDL_Rect ToSdl(Engine::RectInt r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

// Returns null with the reason in `why` when the renderer cannot do what drawing needs, so the
// caller can choose another way to draw. On success the renderer is borrowed: it must outlive the
// presenter, whose destructor still frees textures made with it.
std::unique_ptr<GpuPresenter> GpuPresenter::Make(SDL_Renderer* renderer, std::string& why) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
        why = "no renderer";
        return nullptr;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        why = "the renderer draws in software";
        return nullptr;
    }
    if (!SDL_RenderTargetSupported(renderer)) {
        why = "render targets unsupported";
        return nullptr;
    }
    std::unique_ptr<GpuPresenter> p(new GpuPresenter(renderer));
    // Result = source + destination * (1 - source alpha), for colour and alpha alike.
    // Half-transparent red, stored as 128, 0, 0, 128, over white leaves red full and green and
    // blue at about 127.
    p->premultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The layer under a mask keeps only what the mask covers.
    p->multiply_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    p->maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    if (p->maxTexture_ <= 0) p->maxTexture_ = 4096;
    // Both blend modes must take, on a texture and on solid draws.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);
    const bool blends = probe && SDL_SetTextureBlendMode(probe, p->premultiplied_) == 0 &&
                        SDL_SetTextureBlendMode(probe, p->multiply_) == 0 &&
                        SDL_SetRenderDrawBlendMode(renderer, p->premultiplied_) == 0;
    if (probe) SDL_DestroyTexture(probe);
    if (!blends) {
        why = Engine::Str("blend modes unsupported: ", SDL_GetError());
        return nullptr;
    }
    return p;
}

GpuPresenter::~GpuPresenter() {
    for (auto& [key, kept] : textures_) SDL_DestroyTexture(kept.texture);
    for (auto& [key, kept] : masks_) SDL_DestroyTexture(kept.texture);
    if (layer_) SDL_DestroyTexture(layer_);
    if (frame_) SDL_DestroyTexture(frame_);
}

// Makes `texture` a target of exactly w x h, keeping it and its pixels when the size already fits.
// A new size loses the old contents. On failure the member is left null, so the next draw tries
// again.
bool GpuPresenter::Target(SDL_Texture*& texture, int w, int h) {
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (texture && tw == w && th == h) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) {
        Engine::Log::Error(Engine::Str("render: cannot make a ", w, " x ", h,
                                       " target texture: ", SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(texture, premultiplied_);
    // Targets are copied pixel for pixel (the frame to the window, the layer to the frame):
    // a sampler that filters would cost llvmpipe's shader twice over for the same pixels.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

// The cache owns the result; callers borrow it for the draw in hand. Null means the item is
// skipped: an empty texture, one that is too large, or one SDL could not make.
SDL_Texture* GpuPresenter::TextureFor(const Engine::Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return nullptr;
    if (w > maxTexture_ || h > maxTexture_) {
        if (!warnedSize_)
            Engine::Log::Warning(Engine::Str("render: a ", w, " x ", h,
                                             " texture is larger than the GPU takes (", maxTexture_,
                                             "); it is not drawn"));
        warnedSize_ = true;
        return nullptr;
    }
    // By content: freed pixels are soon reused by new ones at the same address.
    const uint64_t key = texture.ContentKey();
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Marks the texture as used by this draw, which is what keeps Sweep from freeing it.
        it->second.used = draws_;
        return it->second.texture;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Engine::Log::Error(
            Engine::Str("render: cannot make a ", w, " x ", h, " texture: ", SDL_GetError()));
        return nullptr;
    }
    // Pixels go up once per content key. Changed pixels show only if the key changes with them;
    // the old copy then ages out.
    SDL_UpdateTexture(t, nullptr, texture.Pixels(), w * 4);
    SDL_SetTextureBlendMode(t, premultiplied_);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    textures_[key] = {t, bytes, draws_};
    keptBytes_ += bytes;
    ++uploads_;
    return t;
}

// Masks are cached by address, and a new mask may be given the address of a dead one. The weak
// owner tells them apart: it no longer locks to the mask in use, so the old texture is thrown away
// and a new one built.
SDL_Texture* GpuPresenter::MaskFor(const Engine::DrawMask& use) {
    const Engine::RegionMask& mask = *use.mask;
    auto it = masks_.find(&mask);
    if (it != masks_.end()) {
        if (it->second.owner.lock() == use.mask) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        masks_.erase(it);
    }
    // One texel of nothing around the edge, as coverage falls to 0 outside the mask.
    const int w = mask.width + 2, h = mask.height + 2;
    if (mask.width <= 0 || mask.height <= 0 || w > maxTexture_ || h > maxTexture_) return nullptr;
    // Only alpha matters, as the multiply blend ignores the mask's colour. Every texel starts at
    // alpha 0, which leaves the border empty once the inner cells are filled.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0x00FFFFFFu);
    for (int j = 0; j < mask.height; ++j) {
        // Mask row 0 goes to the bottom, just inside the border. With height 3 the texture has 5
        // rows, and mask rows 0, 1 and 2 land in rows 3, 2 and 1.
        uint32_t* row = pixels.data() + static_cast<size_t>(h - 2 - j) * w + 1;  // rows flip
        for (int i = 0; i < mask.width; ++i)
            row[i] = 0x00FFFFFFu | (static_cast<uint32_t>(mask.At(i, j)) << 24);
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, multiply_);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    masks_[&mask] = {use.mask, t};
    ++uploads_;
    return t;
}

// Sends the gathered quads with the texture and clip they were gathered under. It must run before
// either changes, before the render target is switched and before anything is drawn directly, or
// the quads would land in the wrong place or order.
void GpuPresenter::Flush() {
    if (indices_.empty()) return;
    const SDL_Rect clip = ToSdl(batchClip_);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

// Adds one item to the batch, or for a clear draws it at once. Kinds other than Clear, Quad and
// Slanted carry no texture and come out as plain coloured rectangles.
void GpuPresenter::Emit(const Engine::DrawItem& item, Engine::RectInt clip) {
    if (clip.w <= 0 || clip.h <= 0) return;
    using Kind = Engine::DrawItem::Kind;
    if (item.kind == Kind::Clear) {
        Flush();
        const SDL_Rect r = ToSdl(clip);
        const SDL_Color c = Premultiplied(item.color);
        SDL_RenderSetClipRect(renderer_, &r);
        // With blending off the colour replaces what is there, so a clear to transparent really
        // empties the area. The usual mode is put back afterwards for later solid draws.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, premultiplied_);
        return;
    }
    SDL_Texture* texture = nullptr;
    if (item.kind == Kind::Quad || item.kind == Kind::Slanted) {
        if (!item.texture) return;
        // Runs of one texture (the dots) skip the lookup: nothing changes within a draw.
        if (item.texture != lastTexture_) {
            // A failed lookup is remembered as null too, so a run of items with a texture that
            // cannot be made asks for it once.
            lastTexture_ = item.texture;
            lastSdlTexture_ = TextureFor(*item.texture);
        }
        texture = lastSdlTexture_;
        if (!texture) return;
    }
    // A batch has one texture and one clip, so a change of either ends it. Reordering items to
    // save calls would change what covers what.
    if (texture != batchTexture_ || !(clip == batchClip_)) {
        Flush();
        batchTexture_ = texture;
        batchClip_ = clip;
        if (item.texture && texture) {
            // Source rectangles are in texels while SDL wants 0 to 1; the scale is worked out once
            // per batch, as all its quads share the texture.
            batchU_ = 1.0f / static_cast<float>(item.texture->Width());
            batchV_ = 1.0f / static_cast<float>(item.texture->Height());
        }
    }
    const SDL_Color color = Premultiplied(item.color);
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (texture) {
        u0 = static_cast<float>(item.source.x) * batchU_;
        v0 = static_cast<float>(item.source.y) * batchV_;
        u1 = static_cast<float>(item.source.x + item.source.w) * batchU_;
        v1 = static_cast<float>(item.source.y + item.source.h) * batchV_;
    }
    const int base = static_cast<int>(vertices_.size());
    if (item.kind == Kind::Slanted) {
        if (!slants_ || item.shape >= slants_->size()) return;
        const Engine::DrawSlant& s = (*slants_)[item.shape];
        const Engine::Vec2 o = s.origin, x = s.origin + s.axisX, y = s.origin + s.axisY;
        const Engine::Vec2 xy = x + s.axisY;
        // The corner at the end of axisY takes the top of the source and the origin takes the
        // bottom, so axisY points towards the picture's top. The corners follow the same order as
        // the upright quad's, so both share the indices below.
        vertices_.push_back({{y.x, y.y}, color, {u0, v0}});
        vertices_.push_back({{xy.x, xy.y}, color, {u1, v0}});
        vertices_.push_back({{x.x, x.y}, color, {u1, v1}});
        vertices_.push_back({{o.x, o.y}, color, {u0, v1}});
    } else {
        const float x0 = item.dest.x, y0 = item.dest.y;
        const float x1 = item.dest.x + item.dest.w, y1 = item.dest.y + item.dest.h;
        vertices_.push_back({{x0, y0}, color, {u0, v0}});
        vertices_.push_back({{x1, y0}, color, {u1, v0}});
        vertices_.push_back({{x1, y1}, color, {u1, v1}});
        vertices_.push_back({{x0, y1}, color, {u0, v1}});
    }
    // Two triangles per quad, offset by the vertices already waiting: the second quad in a batch
    // uses 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Draws the items from begin up to end, which share one mask, in three steps: paint them on the
// emptied layer, multiply the layer by the mask, then blend the result into the frame. Without a
// usable mask or layer they are not drawn at all.
void GpuPresenter::DrawMasked(const Engine::DrawList& list, size_t begin, size_t end) {
    // Quads still waiting belong to the frame and must be drawn before the target becomes the
    // layer.
    Flush();
    const Engine::DrawMask& use = list.masks[list.items[begin].mask];
    const Engine::RectF m = use.rect;
    // Rounds outwards to whole pixels and keeps to the frame: a mask from 10.4 to 30.6 covers
    // pixels 10 up to 31.
    const int x0 = std::max(0, static_cast<int>(std::floor(m.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(m.y)));
    const int x1 = std::min(list.width, static_cast<int>(std::ceil(m.x + m.w)));
    const int y1 = std::min(list.height, static_cast<int>(std::ceil(m.y + m.h)));
    // A frame drawn in part clips its items to the changed area: the rest of the frame stays.
    const Engine::RectInt area = Intersect({x0, y0, x1 - x0, y1 - y0}, list.items[begin].clip);
    SDL_Texture* maskTexture = use.mask ? MaskFor(use) : nullptr;
    if (area.w <= 0 || area.h <= 0 || !maskTexture) return;
    if (!Target(layer_, list.width, list.height)) return;
    SDL_SetRenderTarget(renderer_, layer_);
    Engine::DrawItem clear;
    clear.kind = Engine::DrawItem::Kind::Clear;
    clear.color = {0.0f, 0.0f, 0.0f, 0.0f};
    Emit(clear, area);
    // Outside the area the layer still holds pixels from earlier masks, so items are clipped to
    // the part just cleared.
    for (size_t i = begin; i < end; ++i) Emit(list.items[i], Intersect(list.items[i].clip, area));
    // The items must be on the layer before the mask multiplies it; any drawn later would escape
    // the mask.
    Flush();
    const float cellW = m.w / static_cast<float>(use.mask->width);
    const float cellH = m.h / static_cast<float>(use.mask->height);
    // Grows the rectangle by one mask cell on each side to match the empty border in the texture.
    // For 64 cells over 128 pixels a cell is 2 pixels, so 66 texels spread over 132 pixels and the
    // inner cells stay in place.
    const SDL_FRect padded{m.x - cellW, m.y - cellH, m.w + 2.0f * cellW, m.h + 2.0f * cellH};
    const SDL_Rect r = ToSdl(area);
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_RenderCopyF(renderer_, maskTexture, nullptr, &padded);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, &r);
    // The layer has the frame's size, so the same rectangle serves as source and destination.
    SDL_RenderCopy(renderer_, layer_, &r, &r);
    calls_ += 2;
}

// The frame is not cleared here: what the list does not paint stays from the draw before. Batch
// state is reset first, so no texture pointer from an earlier list is compared with this one's.
void GpuPresenter::Draw(const Engine::DrawList& list) {
    ++draws_;
    calls_ = 0;
    uploads_ = 0;
    if (list.width <= 0 || list.height <= 0 || !Target(frame_, list.width, list.height)) return;
    frameW_ = list.width;
    frameH_ = list.height;
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawBlendMode(renderer_, premultiplied_);
    batchTexture_ = nullptr;
    batchClip_ = {};
    slants_ = &list.slants;
    lastTexture_ = nullptr;
    lastSdlTexture_ = nullptr;
    const size_t n = list.items.size();
    for (size_t i = 0; i < n;) {
        const Engine::DrawItem& item = list.items[i];
        // An index beyond the list's masks counts as no mask, and the item is drawn plainly.
        if (item.mask != Engine::DrawItem::kNoMask && item.mask < list.masks.size()) {
            size_t end = i + 1;
            while (end < n && list.items[end].mask == item.mask) ++end;
            // Neighbours with the same mask share one pass over the layer, while the same mask met
            // again later, after other items, takes a new pass to keep the order.
            DrawMasked(list, i, end);
            i = end;
            continue;
        }
        Emit(item, item.clip);
        ++i;
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // It points into the caller's list, which need not live past this call.
    slants_ = nullptr;
    // Runs last, when every texture this draw used has age 0 and so survives even over the budget.
    Sweep();
}

// Within the budget it looks only on every 30th draw: a texture last used in draw 1 is kept at
// draw 120, at age 119, and freed at draw 150. Over the budget it runs on each draw and frees
// whatever the current one did not use.
void GpuPresenter::Sweep() {
    const bool over = keptBytes_ > kKeptBudget;
    if (!over && draws_ % 30 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const uint64_t age = draws_ - it->second.used;
        if (age > kUnusedDraws || (over && age > 0)) {
            SDL_DestroyTexture(it->second.texture);
            keptBytes_ -= it->second.bytes;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = masks_.begin(); it != masks_.end();) {
        // A mask goes once nobody else holds it, whatever its age; the cache keeps only a weak
        // reference and does not prolong its life.
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = masks_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the frame into an image with straight alpha. SDL reads from the current target, so the
// frame is made the target for the read and the window is restored afterwards.
Engine::Image GpuPresenter::ReadBack() {
    Engine::Image image(frameW_, frameH_);
    if (!frame_ || image.Empty()) return image;
    SDL_SetRenderTarget(renderer_, frame_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             frameW_ * 4) != 0)
        Engine::Log::Error(Engine::Str("render: cannot read the frame back: ", SDL_GetError()));
    SDL_SetRenderTarget(renderer_, nullptr);
    // Premultiplied on the GPU, as on the canvas.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const uint32_t a = image.pixels[i + 3];
        // Alpha 0 cannot be divided by, and at 255 both forms are equal. In between the division
        // rounds to nearest: 64 at alpha 128 gives 128.
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            image.pixels[i + c] = static_cast<uint8_t>(
                std::min<uint32_t>(255, (image.pixels[i + c] * 255 + a / 2) / a));
    }
    return image;
}

}  // namespace Backend
