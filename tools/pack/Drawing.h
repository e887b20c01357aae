#pragma once

// Small drawing steps for the authoring tool's pictures (contact sheets, plots): solid boxes
// and labels onto an opaque image.
#include <cstdint>
#include <string_view>

#include "platform/image.h"
#include "platform/text.h"

namespace Pack {

struct Rgb {
    uint8_t r, g, b;
};

// Fills the box, clipped to the image.
void FillBox(Engine::Image& to, int x, int y, int w, int h, Rgb color);
// One line of text with its top left at (x, y), in `color`; nothing without a renderer.
// Returns the width drawn.
int DrawLabel(Engine::Image& to, Engine::TextRenderer* text, std::string_view line, int pixelSize,
              int x, int y, Rgb color);

}  // namespace Pack
