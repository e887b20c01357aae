// Anchor for the game's CPU share in a window: a 60 Hz SDL2 program presenting the same
// full-window frame every period, as a game that redraws nothing but still presents would.
// Usage: anchor_static_frame WIDTHxHEIGHT gpu|software; it runs until its window is closed
// (SIGTERM becomes SDL's quit event).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    int w = 540, h = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "anchor_static_frame: size '%s' is not WIDTHxHEIGHT\n", argv[1]);
        return 2;
    }
    const bool software = argc > 2 && std::strcmp(argv[2], "software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("anchor", 0, 0, w, h, 0);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return 1;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 240, pixels[i + 1] = 235, pixels[i + 2] = 225, pixels[i + 3] = 255;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (bool running = true; running;) {
        const Uint32 begin = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - begin;
        if (spent < 16) SDL_Delay(16 - spent);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
