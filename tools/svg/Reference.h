#pragma once

// The artwork as librsvg draws it (the `rsvg-convert` program), for checking our own render
// of a level's picture against it.
#include <string>

#include "platform/image.h"

namespace Svg {

// `svgFile` drawn `size` pixels square on white, showing the square of document units with
// its top left corner at (x, y) and side `side`. `scratch` is a folder for the temporary
// files, left there with `keep`. Throws GeometryError naming the file when the file or the program
// fails.
Engine::Image RenderWithLibrsvg(const std::string& svgFile, double x, double y, double side,
                                int size, const std::string& scratch, bool keep = false);

}  // namespace Svg
