// The frame-rate anchor of the browser test: the least a frame of the game's GPU path does.
// A frame texture the canvas's size keeps what was drawn; each frame draws one small moving
// square into it and shows it whole, through SDL's opengles2 renderer, as the game does.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static SDL_Renderer* renderer;
static SDL_Texture* frame;
static int width, height, step;

static void Frame(void) {
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, (Uint8)(step * 7), 120, 200, 255);
    const SDL_Rect dot = {(step * 13) % (width - 40), (step * 29) % (height - 40), 40, 40};
    SDL_RenderFillRect(renderer, &dot);
    SDL_SetRenderTarget(renderer, NULL);
    SDL_RenderCopy(renderer, frame, NULL, NULL);
    SDL_RenderPresent(renderer);
    ++step;
}

int main(void) {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = (int)(cssW * ratio);
    height = (int)(cssH * ratio);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("anchor", 0, 0, (int)cssW, (int)cssH, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 251, 249, 242, 255);
    SDL_RenderClear(renderer);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
