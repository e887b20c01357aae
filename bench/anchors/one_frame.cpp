// Anchor for the game's resident memory in a window: the least an SDL2 program holds to show
// one frame on an accelerated renderer (video up, a window, a renderer, one cleared and
// presented frame), kept open until its window is closed (SIGTERM becomes SDL's quit event).
// Usage: anchor_one_frame WIDTHxHEIGHT
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    int w = 540, h = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "anchor_one_frame: size '%s' is not WIDTHxHEIGHT\n", argv[1]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("anchor", 0, 0, w, h, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 240, 235, 225, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
