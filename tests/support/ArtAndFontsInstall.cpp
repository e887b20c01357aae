// The test program draws with the backend's art and fonts, as the game and the authoring tool
// do; a test of a missing install puts the null one back for its own time.
#include "backends/sdl/ArtAndFonts.h"

namespace {

const Backend::ArtAndFonts artAndFonts;

}  // namespace
