// Anchor for the game's start time: the least an SDL2 program does to show one frame (video
// up, a window, a renderer, one cleared and presented frame), then it quits.
#include <SDL.h>

int main(int argc, char** argv) {
    const bool headless = argc > 1 && SDL_strcmp(argv[1], "--headless") == 0;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, headless ? SDL_WINDOW_HIDDEN : 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 240, 235, 225, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
