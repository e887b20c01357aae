#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text.h"

typedef struct _TTF_Font TTF_Font;

namespace Backend {

// Where the fonts are: Quicksand (rounded) when installed, DejaVu Sans otherwise.
struct FontFiles {
    std::string regular;
    std::string bold;
};
FontFiles FindFonts();

// Renderers of the fonts FindFonts finds.
class SdlFonts final : public Engine::FontSource {
public:
    std::unique_ptr<Engine::TextRenderer> MakeRenderer() override;
};

// SDL_ttf lines, cached by (font, size, text). Fonts open per size on first use.
class SdlTextRenderer : public Engine::TextRenderer {
public:
    // Opens SDL_ttf; Ok() is false (and one error is logged) when no font can be used.
    explicit SdlTextRenderer(FontFiles files = FindFonts(), size_t cacheLines = 256);
    ~SdlTextRenderer() override;
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    bool Ok() const { return ok_; }
    std::shared_ptr<const Engine::Image> RenderLine(std::string_view utf8, int pixelSize,
                                                    Engine::Font font) override;
    Engine::TextSize Measure(std::string_view utf8, int pixelSize, Engine::Font font) override;
    size_t CachedLines() const { return cache_.size(); }

private:
    TTF_Font* FontAt(Engine::Font font, int pixelSize);

    FontFiles files_;
    bool ok_ = false;
    size_t capacity_;
    std::map<std::pair<Engine::Font, int>, TTF_Font*> fonts_;
    // Least recently used first.
    using Entry = std::pair<std::string, std::shared_ptr<const Engine::Image>>;
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> cache_;
};

}  // namespace Backend
