/*
 * Packs images into shared square texture pages and hands out sprites for them by name. Add copies
 * an image into the first page where Place finds room; AddLater only stores a maker, which Find
 * runs on the first request. A name sits in sprites_ or in later_, not in both.
 */
#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling of one region off its neighbours
}

Atlas::Atlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

// Fills a page in rows, left to right until w no longer fits, then below the tallest image of the
// row. On a 64-pixel page two images padded to 32 take x 0 and 32, and a third starts the next
// row.
bool Atlas::Place(Page& page, int w, int h, int& x, int& y) const {
    const int size = page.texture->Width();
    if (page.cursorX + w > size) {  // open a new shelf below
        page.shelfY += page.shelfH;
        page.shelfH = 0;
        page.cursorX = 0;
    }
    if (w > size || page.shelfY + h > size) return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    page.shelfH = std::max(page.shelfH, h);
    return true;
}

Sprite Atlas::Add(std::string name, const Image& image, Vec2 pivot, float pixelsPerUnit) {
    later_.erase(name);
    if (image.Empty()) {
        Log::Warning(Str("Atlas: image \"", name, "\" is empty; no sprite"));
        sprites_.erase(name);
        return {};
    }
    const int w = image.width + kPadding;
    const int h = image.height + kPadding;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& p : pages_)
        if (Place(p, w, h, x, y)) {
            page = &p;
            break;
        }
    if (!page) {
        // Oversized images get a page of their own.
        const int size = std::max({pageSize_, w, h});
        pages_.push_back({std::make_shared<Texture>(size, size), 0, 0, 0});
        page = &pages_.back();
        // The new page is at least as large as the padded image both ways, so this cannot fail.
        Place(*page, w, h, x, y);
    }
    page->texture->Write(x, y, image);
    Sprite sprite(page->texture, {x, y, image.width, image.height}, pivot, pixelsPerUnit);
    sprites_[std::move(name)] = sprite;
    return sprite;
}

void Atlas::AddLater(std::string name, std::function<Image()> make, Vec2 pivot,
                     float pixelsPerUnit) {
    // Find looks in sprites_ first, so an old sprite would hide the new maker.
    sprites_.erase(name);
    later_[std::move(name)] = {std::move(make), pivot, pixelsPerUnit};
}

Sprite Atlas::Find(std::string_view name) {
    const std::string key(name);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    auto later = later_.find(key);
    if (later == later_.end()) return {};
    const Later entry = std::move(later->second);
    // Removed before it runs, so a maker that throws is not run again and later finds of the name
    // give an empty sprite.
    later_.erase(later);
    try {
        return Add(key, entry.make(), entry.pivot, entry.pixelsPerUnit);
    } catch (const std::exception& e) {
        Log::Error(Str("Atlas: \"", key, "\": ", e.what()));
        return {};
    }
}

bool Atlas::Has(std::string_view name) const {
    const std::string key(name);
    return sprites_.count(key) > 0 || later_.count(key) > 0;
}

}  // namespace Engine
