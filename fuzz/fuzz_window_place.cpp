/*
 * Reads a saved window place and, if one results, fits it to two displays.
 */
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string error;
    if (auto place = Backend::ReadWindowPlace(Fuzz::AsFile(data, size, "window.ini"), error))
        (void)Backend::PlaceWindow(place, {{0, 0, 1366, 768}, {1366, -200, 1080, 1920}});
    return 0;
}
