// A player's own picture through the whole import: the lenient SVG reading (or the PNG and
// JPEG readers), the tracer and the importer. Every input ends in a level or a sentence.
#include "fuzz/FuzzInput.h"
#include "tools/image/Drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const Photo::DrawingResult r =
        Photo::ImportDrawing(Fuzz::Text(data, size), "fuzz.svg", size % 2 ? 0.5 : 0.0);
    if (r.ok == r.why.empty()) return 0;
    __builtin_trap();  // a level without its file, or a refusal without its sentence
}
