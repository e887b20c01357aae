#include "engine/render/SpriteMips.h"

#include <algorithm>
#include <functional>

#include "engine/render/PixelOps.h"
#include "engine/render/Raster.h"

namespace Engine {

namespace {
// Past this many pages the chains are dropped and made again as they are drawn.
constexpr size_t kMaxPages = 4;
}  // namespace

size_t SpriteMips::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(k.version);
    mix((static_cast<uint64_t>(k.source.x) << 32) | static_cast<uint32_t>(k.source.y));
    mix((static_cast<uint64_t>(k.source.w) << 32) | static_cast<uint32_t>(k.source.h));
    return h;
}

// Each level is resampled from the original region, so blur doesn't add up. A 64x64 region gives
// 64, 32, 16, 8, 4 and 2, six levels.
const SpriteMips::Chain& SpriteMips::Build(const Sprite& sprite, const Key& key) {
    if (!atlas_) atlas_ = std::make_unique<Atlas>(1024);
    Chain chain;
    chain.owner = sprite.SharedTexture();
    const RectInt r = sprite.Rect();
    int w = r.w, h = r.h;
    for (;;) {
        const Raster::ScaledImage scaled =
            Raster::Resample(*sprite.GetTexture(), r, w, h, false, false);
        const std::vector<uint32_t> pixels = scaled.Unpacked();
        Image image(w, h);
        for (size_t i = 0; i < pixels.size(); ++i)
            Pixel::Unpremultiply(pixels[i], image.pixels.data() + i * 4);
        chain.levels.push_back(atlas_->Add("", image));
        if (w <= 2 && h <= 2) break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // Replaces a chain left under a reused address. Map elements stay put on rehashing, so last_
    // can point at one.
    return chains_.insert_or_assign(key, std::move(chain)).first->second;
}

void SpriteMips::BeginFrame() {
    // The shortcut skips the owner check: a texture freed since the last frame may have left
    // its address to other pixels.
    last_ = nullptr;
    memo_.fill({});
    if (!atlas_ || atlas_->PageCount() <= kMaxPages) return;
    atlas_.reset();
    chains_.clear();
    last_ = nullptr;
}

SpriteMips::Pick SpriteMips::For(const Sprite& sprite, float width, float height) {
    const Key key{sprite.GetTexture(), sprite.GetTexture()->Version(), sprite.Rect()};
    const Chain* chain = nullptr;
    // Variants of one texture differ in their place in it, multiples of their size.
    uint64_t h = (reinterpret_cast<uintptr_t>(key.texture) >> 4) +
                 static_cast<uint64_t>(key.source.x) * 0x9E3779B1u +
                 static_cast<uint64_t>(key.source.y) * 0x85EBCA77u;
    h *= 0x2C1B3C6D297A5F3Bull;
    Memo& memo = memo_[static_cast<size_t>(h >> 56) & (memo_.size() - 1)];
    if (last_ && key == lastKey_) {
        chain = last_;
    } else if (memo.chain && memo.key == key) {
        chain = memo.chain;
        lastKey_ = key;
        last_ = chain;
    } else {
        auto it = chains_.find(key);
        // A freed texture's address may come back with other pixels.
        if (it == chains_.end() || it->second.owner.lock() != sprite.SharedTexture())
            chain = &Build(sprite, key);
        else
            chain = &it->second;
        lastKey_ = key;
        last_ = chain;
        memo = {key, chain};
    }
    size_t level = 0;
    while (level + 1 < chain->levels.size()) {
        const RectInt next = chain->levels[level + 1].Rect();
        if (next.w < width || next.h < height) break;
        ++level;
    }
    const Sprite& pick = chain->levels[level];
    return {pick.GetTexture(), pick.Rect()};
}

}  // namespace Engine
