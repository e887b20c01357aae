/*
 * Converts a surface to RGBA32 if it is in another format, then copies its pixels into an image of
 * the same size.
 */
#include "backends/sdl/SurfaceImage.h"

#include <cstring>

namespace Backend {

Engine::Image ImageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return {};
    }
    Engine::Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // Frees only the converted copy; the caller still owns `surface`.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Backend
