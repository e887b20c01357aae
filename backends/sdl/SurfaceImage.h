#pragma once

#include <SDL.h>

#include "platform/image.h"

namespace Backend {

// Copies any SDL surface into a straight-alpha RGBA image; empty when it cannot convert.
Engine::Image ImageFromSurface(SDL_Surface* surface);

}  // namespace Backend
