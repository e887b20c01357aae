#pragma once

// The root <svg> element's size attributes, read and rewritten as text. The SVG rasteriser
// draws a document at its own width and height, so asking for another size means giving the
// document that size (keeping its viewBox, so the drawing scales with it).
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

struct SvgSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The document's size in pixels (96 per inch), from width/height or else the viewBox;
// nullopt when there is no root element or no usable size.
std::optional<SvgSize> SvgDocumentSize(std::string_view svg);

// The same document with a root of width x height pixels and a viewBox (the old one, or one
// made from the old size), widened on one side when the asked aspect differs so the picture
// is centred undistorted. nullopt when the root or its size cannot be read.
std::optional<std::string> SvgWithRootSize(std::string_view svg, int width, int height);

}  // namespace Backend
