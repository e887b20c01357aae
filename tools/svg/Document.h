#pragma once

// An SVG picture read as flat painted shapes: every drawable element with its geometry in
// document units (transforms applied), its paint and the top group it belongs to.
#include <optional>
#include <string>
#include <vector>

#include "tools/svg/Geometry.h"

namespace Svg {

// An sRGB colour of 8-bit channels.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
    std::string Hex() const;  // "RRGGBB"
};

enum class FillRule { NonZero, EvenOdd };

// How a stroke ends (stroke-linecap).
enum class LineCap { Butt, Round, Square };

// Which part of the art an element belongs to: the black line work or the colour regions.
enum class Role { Line, Color };

struct Shape {
    std::vector<SubPath> subpaths;
    std::optional<Rgb> fill;
    std::optional<Rgb> stroke;
    double strokeWidth = 1.0;  // in document units, transform applied
    FillRule fillRule = FillRule::NonZero;
    LineCap cap = LineCap::Butt;
    Role role = Role::Color;
    int order = 0;        // paint order in the document
    std::string element;  // "path #3 in group line", for messages
};

struct Document {
    double viewX = 0.0, viewY = 0.0, viewWidth = 0.0, viewHeight = 0.0;
    std::vector<Shape> shapes;
};

// The pack's art is read strictly: whatever the importer does not model is an error naming
// it. A picture from anywhere (a player's own) is read leniently: what only changes the look
// (clip paths, masks, filters, markers, dashes, opacity, text, images, definitions) is left
// out, `style` declarations are read, gradients paint grey, near-black paints black, and
// unknown attributes are ignored; damage (bad XML, path data, numbers) is still an error.
enum class Reading { Strict, Lenient };

// Reads the file, or the text when `text` is given. Throws GeometryError naming the element
// and feature that cannot be read or is not handled.
Document ReadDocument(const std::string& path, Reading reading = Reading::Strict);
Document ParseDocument(const std::string& text, const std::string& nameForErrors,
                       Reading reading = Reading::Strict);

}  // namespace Svg
