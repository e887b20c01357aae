#pragma once

// Lines of text as pictures: white glyphs on transparent pixels, to be tinted when drawn.
// The backend installs a TextRenderer into the world's TextService; without one, lines are
// empty and measures are estimates, so layout code still runs in tests.
#include <memory>
#include <string_view>
#include <utility>

#include "platform/Slot.h"
#include "platform/engine/World.h"
#include "platform/image.h"

namespace Engine {

enum class Font { Regular, Bold };

struct TextSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const TextSize&) const = default;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // One line of UTF-8 at `pixelSize` (the font's em size in pixels), as wide as its glyphs
    // and as high as the font's line. Repeated asks return the same cached image. An empty
    // text gives an empty image.
    virtual std::shared_ptr<const Image> RenderLine(std::string_view utf8, int pixelSize,
                                                    Font font = Font::Regular) = 0;
    // The size RenderLine's image has, without drawing it.
    virtual TextSize Measure(std::string_view utf8, int pixelSize, Font font = Font::Regular) = 0;
};

// Where renderers of the installed fonts come from: the backend's, installed through
// `FontsSlot`. Without one, no renderer is made.
class FontSource {
public:
    virtual ~FontSource() = default;
    // Empty when no font can be used.
    virtual std::unique_ptr<TextRenderer> MakeRenderer() = 0;
};

class NoFonts;
}  // namespace Engine
extern template class Platform::Slot<Engine::FontSource, Engine::NoFonts>;
namespace Engine {
using FontsSlot = Platform::Slot<FontSource, NoFonts>;

// The installed fonts as a renderer of their own, for tools that draw text without a
// window; empty when no font can be used.
inline std::unique_ptr<TextRenderer> MakeFontRenderer() {
    return FontsSlot::Get()->MakeRenderer();
}

class TextService : public System {
public:
    explicit TextService(World& /*world*/) {}

    void SetRenderer(std::unique_ptr<TextRenderer> renderer) { renderer_ = std::move(renderer); }
    TextRenderer* Renderer() const { return renderer_.get(); }

    std::shared_ptr<const Image> RenderLine(std::string_view utf8, int pixelSize,
                                            Font font = Font::Regular) {
        if (renderer_) return renderer_->RenderLine(utf8, pixelSize, font);
        static const auto empty = std::make_shared<const Image>();
        return empty;
    }
    TextSize Measure(std::string_view utf8, int pixelSize, Font font = Font::Regular) {
        if (renderer_) return renderer_->Measure(utf8, pixelSize, font);
        // Half an em per code point, a line of 1.25 em.
        int codePoints = 0;
        for (char c : utf8) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return {codePoints * pixelSize / 2, utf8.empty() ? 0 : pixelSize * 5 / 4};
    }

private:
    std::unique_ptr<TextRenderer> renderer_;
};

}  // namespace Engine
