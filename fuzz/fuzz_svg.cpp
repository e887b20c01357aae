/*
 * Parses the input as an SVG document and imports the picture; a GeometryError is an accepted
 * outcome.
 */
#include "fuzz/FuzzInput.h"
#include "tools/svg/Document.h"
#include "tools/svg/PictureImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        Svg::ImportPicture(Svg::ParseDocument(std::string(Fuzz::Text(data, size)), "fuzz.svg"));
    } catch (const Svg::GeometryError&) {
    }
    return 0;
}
