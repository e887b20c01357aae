/*
 * Turns lines of UTF-8 text into images of white letters with SDL_ttf and measures them in pixels.
 * A drawn line passes two caches: finished images, dropped least recently used first, and open
 * fonts, kept until the renderer is destroyed. When no font is found or SDL_ttf does not start,
 * FontAt gives nullptr, so drawing and measuring give empty results.
 */
#include "backends/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "backends/sdl/SurfaceImage.h"
#include "platform/engine/Log.h"

namespace Backend {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// Earlier paths win. The error_code overload turns a path that cannot be examined into a miss
// instead of an exception.
std::string FirstExisting(std::initializer_list<const char*> paths) {
    std::error_code error;
    for (const char* p : paths)
        if (std::filesystem::is_regular_file(p, error)) return p;
    return {};
}

// Finds a file of that name anywhere under /usr/share/fonts, for distributions that file
// the font elsewhere.
std::string Search(const char* name) {
    std::error_code error;
    namespace fs = std::filesystem;
    // A missing directory or a failed step sets `error` and ends the walk, with the same empty
    // result as no match.
    for (fs::recursive_directory_iterator it("/usr/share/fonts", error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename() == name) return it->path().string();
    return {};
}

}  // namespace

FontFiles FindFonts() {
    FontFiles f;
    f.regular = FirstExisting({"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
                               "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"});
    f.bold = FirstExisting({"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"});
    if (f.regular.empty()) f.regular = Search("Quicksand-Medium.ttf");
    if (f.regular.empty()) f.regular = Search("Quicksand-Regular.ttf");
    if (!f.regular.empty() && f.bold.empty()) f.bold = Search("Quicksand-Bold.ttf");
    if (f.regular.empty()) {
        f.regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
        // Replaces the bold as well, so a Quicksand bold found without its regular is not paired
        // with DejaVu Sans.
        f.bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    }
    if (f.regular.empty()) f.regular = Search("DejaVuSans.ttf");
    if (f.bold.empty()) f.bold = f.regular;
    return f;
}

SdlTextRenderer::SdlTextRenderer(FontFiles files, size_t cacheLines)
    : files_(std::move(files)), capacity_(std::max<size_t>(1, cacheLines)) {
    if (files_.regular.empty()) {
        Engine::Log::Error("text: no font found (install fonts-quicksand or fonts-dejavu-core)");
        return;
    }
    if (TTF_Init() != 0) {
        Engine::Log::Error(Engine::Str("text: SDL_ttf: ", TTF_GetError()));
        return;
    }
    // Set only after TTF_Init succeeds, because the destructor reads it to know whether a TTF_Quit
    // is owed.
    ok_ = true;
}

SdlTextRenderer::~SdlTextRenderer() {
    if (!ok_) return;
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* SdlTextRenderer::FontAt(Engine::Font font, int pixelSize) {
    if (!ok_) return nullptr;
    // Sizes outside the range share the entry at its edge: 600 opens the font at 512.
    const auto key = std::make_pair(font, std::clamp(pixelSize, kMinSize, kMaxSize));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = font == Engine::Font::Bold ? files_.bold : files_.regular;
    // At 72 dpi a point is a pixel.
    TTF_Font* opened = TTF_OpenFont(path.c_str(), key.second);
    if (!opened)
        Engine::Log::Error(Engine::Str("text: cannot open font ", path, ": ", TTF_GetError()));
    fonts_.emplace(key, opened);  // a failure is remembered too: one error per font and size
    return opened;
}

std::shared_ptr<const Engine::Image> SdlTextRenderer::RenderLine(std::string_view utf8,
                                                                 int pixelSize, Engine::Font font) {
    // The text comes last, so a slash inside it cannot make two different lines share a key.
    std::string key = Engine::Str(static_cast<int>(font), "/", pixelSize, "/", utf8);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Moves the node to the most recent end; splicing keeps the iterator in cache_ valid.
        lru_.splice(lru_.end(), lru_, it->second);
        return it->second->second;
    }
    auto image = std::make_shared<Engine::Image>();
    TTF_Font* f = FontAt(font, pixelSize);
    if (f && !utf8.empty()) {
        // SDL_ttf needs a terminating zero, which a string_view does not promise.
        const std::string text(utf8);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            *image = ImageFromSurface(surface);
            SDL_FreeSurface(surface);
        } else {
            Engine::Log::Error(Engine::Str("text: cannot render \"", text, "\": ", TTF_GetError()));
        }
    }
    // An empty image from a failure is cached too, so that line is not tried again until it is
    // evicted.
    lru_.emplace_back(key, image);
    cache_.emplace(std::move(key), std::prev(lru_.end()));
    if (cache_.size() > capacity_) {
        // The map entry goes first, since its key is read from the node that pop_front destroys.
        cache_.erase(lru_.front().first);
        lru_.pop_front();
    }
    return image;
}

Engine::TextSize SdlTextRenderer::Measure(std::string_view utf8, int pixelSize, Engine::Font font) {
    TTF_Font* f = FontAt(font, pixelSize);
    if (!f || utf8.empty()) return {};
    int w = 0, h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    return {w, h};
}

}  // namespace Backend

// Each call looks for the fonts afresh and gives the renderer caches of its own.
std::unique_ptr<Engine::TextRenderer> Backend::SdlFonts::MakeRenderer() {
    auto renderer = std::make_unique<Backend::SdlTextRenderer>();
    if (!renderer->Ok()) return nullptr;
    return renderer;
}
