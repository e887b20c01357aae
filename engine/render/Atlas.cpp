#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling of one region off its neighbours
}

Atlas::Atlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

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
        Place(*page, w, h, x, y);
    }
    page->texture->Write(x, y, image);
    Sprite sprite(page->texture, {x, y, image.width, image.height}, pivot, pixelsPerUnit);
    sprites_[std::move(name)] = sprite;
    return sprite;
}

Sprite Atlas::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? Sprite{} : it->second;
}

bool Atlas::Has(std::string_view name) const {
    return sprites_.count(std::string(name)) > 0;
}

}  // namespace Engine
