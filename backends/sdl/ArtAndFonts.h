#pragma once

#include "backends/sdl/Art.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "platform/art.h"
#include "platform/text.h"

namespace Backend {

// Installs the backend's SVG art and fonts for as long as it lives, then puts back what was
// there. The game, the authoring tool and the test programs make one before drawing anything.
class ArtAndFonts {
public:
    ArtAndFonts() : artInstall_(&art_), fontsInstall_(&fonts_) {}

private:
    SdlArt art_;
    SdlFonts fonts_;
    Engine::ArtSlot::Scoped artInstall_;
    Engine::FontsSlot::Scoped fontsInstall_;
};

}  // namespace Backend
