#pragma once

// Small world sprites for a presenter that scales on its own (a GPU, which filters only
// bilinearly): each sprite region is resampled once into a chain of halved sizes packed in
// one atlas, and a draw picks the level at most twice its size, so dots keep the soft edge
// the software path gives them without a new copy per size.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

namespace Engine {

class SpriteMips {
public:
    // The level of `sprite` to draw over `width` x `height` pixels: a texture and its region.
    struct Pick {
        const Texture* texture = nullptr;
        RectInt source;
    };
    // Between frames: drops every chain once they fill too many pages, as a list recorded
    // earlier may still point into them.
    void BeginFrame();
    Pick For(const Sprite& sprite, float width, float height);
    size_t PageCount() const { return atlas_ ? atlas_->PageCount() : 0; }

private:
    struct Key {
        const Texture* texture;
        uint32_t version;
        RectInt source;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Chain {
        std::weak_ptr<const Texture> owner;
        std::vector<Sprite> levels;  // level 0 at the region's own size, then halved
    };
    const Chain& Build(const Sprite& sprite, const Key& key);

    std::unique_ptr<Atlas> atlas_;
    std::unordered_map<Key, Chain, KeyHash> chains_;
    Key lastKey_{};
    const Chain* last_ = nullptr;
    // Sprites that change from dot to dot (phase variants of a pattern) skip the map here;
    // emptied with last_.
    struct Memo {
        Key key{};
        const Chain* chain = nullptr;
    };
    std::array<Memo, 256> memo_{};
};

}  // namespace Engine
