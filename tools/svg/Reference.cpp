/*
 * Points an SVG file at a chosen square of the document, has the rsvg-convert program draw that
 * square to a PNG, and loads the PNG as an image. The source file is only read; the reframed copy
 * and the PNG are written to the scratch folder.
 */
#include "tools/svg/Reference.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

#include "platform/render/Png.h"
#include "tools/svg/Geometry.h"

namespace Svg {

Engine::Image RenderWithLibrsvg(const std::string& svgFile, double x, double y, double side,
                                int size, const std::string& scratch, bool keep) {
    pugi::xml_document doc;
    if (!doc.load_file(svgFile.c_str())) throw GeometryError{svgFile + ": cannot read the SVG"};
    pugi::xml_node root = doc.child("svg");
    if (!root) throw GeometryError{svgFile + ": no <svg> element"};
    char box[160];
    std::snprintf(box, sizeof box, "%.6f %.6f %.6f %.6f", x, y, side, side);
    // The old attributes go first because append_attribute adds without looking for the same name,
    // and a repeated attribute is not well-formed XML. With a square viewBox and a square size the
    // scale is uniform: side 10 at size 500 gives 50 pixels per unit.
    for (const char* name : {"viewBox", "width", "height", "preserveAspectRatio"})
        root.remove_attribute(name);
    root.append_attribute("viewBox") = box;
    root.append_attribute("width") = size;
    root.append_attribute("height") = size;
    const std::string stem =
        (std::filesystem::path(scratch) / std::filesystem::path(svgFile).stem()).string();
    const std::string framed = stem + "-framed.svg", png = stem + "-librsvg.png";
    if (!doc.save_file(framed.c_str())) throw GeometryError{framed + ": cannot write"};
    const std::string command = "rsvg-convert -b white -w " + std::to_string(size) + " -h " +
                                std::to_string(size) + " -o '" + png + "' '" + framed + "'";
    if (std::system(command.c_str()) != 0)
        throw GeometryError{svgFile + ": rsvg-convert failed (is librsvg2-bin installed?)"};
    try {
        // The pixels are in memory before the files are removed, so the image outlives both.
        Engine::Image image = Engine::ReadPngFile(png);
        if (!keep) {
            std::filesystem::remove(framed);
            std::filesystem::remove(png);
        }
        return image;
    } catch (const Engine::PngError& e) {
        throw GeometryError{e.what()};
    }
}

}  // namespace Svg
