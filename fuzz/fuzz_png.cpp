#include "fuzz/FuzzInput.h"
#include "platform/render/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // The snapshot limit: the reader must refuse larger sizes before allocating.
        (void)Engine::DecodePng(data, size, 250);
    } catch (const Engine::PngError&) {
    }
    return 0;
}
