/*
 * Builds the JSON text of a level by appending strings, so that line breaks, member order and
 * number format are fixed here and not by a JSON library. The library is used just for quoting
 * free text and for the region. Coordinates go through FormatCoordinate, and the vector picture,
 * if there is one, is appended last by PictureText. Commas are placed by hand, so a new member
 * must keep the separators around it valid.
 */
#include "tools/svg/LevelText.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "level/data/RegionJson.h"
#include "level/palette/HtmlColor.h"
#include "platform/engine/GccFalsePositives.h"

namespace Svg {

// Three decimals are always printed, so stripping zeros stops at the decimal point at the latest
// and whole-number digits survive: 100 becomes "100.000", then "100." and finally "100".
std::string FormatCoordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // Small negatives round to "-0.000" and arrive here as "-0"; writing "0" keeps the sign of a
    // vanishing value out of the text.
    if (s == "-0") s = "0";
    return s;
}

namespace {

const char* Bool(bool v) {
    return v ? "true" : "false";
}

// Writes the picture's contour points as [[x,y],...]; an empty list gives "[]".
std::string Points(const std::vector<Engine::Vec2>& points) {
    std::string out = "[";
    for (size_t j = 0; j < points.size(); ++j) {
        if (j) out += ",";
        INKDOTS_GCC_PR105651_BEGIN
        out += "[" + FormatCoordinate(points[j].x) + "," + FormatCoordinate(points[j].y) + "]";
        INKDOTS_GCC_PR105651_END
    }
    return out + "]";
}

// One shape a line.
std::string PictureText(const Data::VectorPicture& picture) {
    std::string out = "{";
    // Going through the JSON library escapes quotes, backslashes and control characters; dump()
    // throws if the string is not valid UTF-8.
    if (!picture.source.empty())
        out += "\"source\": " + nlohmann::json(picture.source).dump() + ", ";
    out += "\"frame\": [" + FormatCoordinate(picture.minX) + ", " + FormatCoordinate(picture.minY) +
           ", " + FormatCoordinate(picture.maxX) + ", " + FormatCoordinate(picture.maxY) +
           "],\n    \"shapes\": [\n";
    for (size_t i = 0; i < picture.shapes.size(); ++i) {
        const Data::VectorPicture::Shape& s = picture.shapes[i];
        out += "      {\"";
        out += s.stroke ? "stroke" : "fill";
        out += "\": \"" + Data::HtmlColor::ToHex(s.colour) + "\"";
        if (s.stroke) out += ", \"width\": " + FormatCoordinate(s.width);
        // Values taken as the default are left out: a stroke without "cap" is round, a shape
        // without "rule" is not even-odd, and a missing "layer" stands for a negative fillLayer.
        if (s.stroke && s.cap != Data::VectorPicture::Cap::Round)
            out += s.cap == Data::VectorPicture::Cap::Butt ? ", \"cap\": \"butt\""
                                                           : ", \"cap\": \"square\"";
        if (s.rule == Data::VectorPicture::Rule::EvenOdd) out += ", \"rule\": \"evenodd\"";
        if (s.fillLayer >= 0) out += ", \"layer\": " + std::to_string(s.fillLayer);
        if (s.base) out += ", \"base\": \"" + Data::HtmlColor::ToHex(*s.base) + "\"";
        out += ", \"paths\": [";
        for (size_t k = 0; k < s.contours.size(); ++k) {
            if (k) out += ", ";
            out += "{\"closed\": ";
            out += Bool(s.contours[k].closed);
            out += ", \"points\": " + Points(s.contours[k].points) + "}";
        }
        // The comma depends on whether another shape follows, since JSON allows none after the
        // last element; the path, layer and palette loops below do the same.
        out += i + 1 < picture.shapes.size() ? "]},\n" : "]}\n";
    }
    return out + "    ]}";
}

}  // namespace

std::string LevelText(const Data::LevelDataInfo& level, const std::string& name) {
    std::string out = "{\n  \"format\": 1,\n";
    out += "  \"name\": " + nlohmann::json(name).dump() + ",\n";
    // Optional members ahead of "layers" bring their own trailing comma, which is valid because
    // "layers" is written even when the level has none.
    if (!level.icon.empty()) out += "  \"icon\": " + nlohmann::json(level.icon).dump() + ",\n";
    if (!level.nameKey.empty())
        out += "  \"nameKey\": " + nlohmann::json(level.nameKey).dump() + ",\n";
    if (level.difficulty) out += "  \"difficulty\": " + FormatCoordinate(*level.difficulty) + ",\n";
    out += "  \"layers\": [\n";
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        out += "    {\"paths\": [\n";
        const auto& paths = level.dataInfos[i].paths;
        for (size_t k = 0; k < paths.size(); ++k) {
            const auto& p = paths[k];
            out += "      {\"isClosed\": ";
            out += Bool(p.isClosed);
            out += ", \"autoSetControlPoints\": ";
            out += Bool(p.autoSetControlPoints);
            out += ", \"fillColor\": ";
            out += Bool(p.fillColor);
            out += ", \"autoDraw\": ";
            out += Bool(p.autoDraw);
            out += ", \"points\": [";
            for (int j = 0; j < p.NumPoints(); ++j) {
                if (j) out += ",";
                INKDOTS_GCC_PR105651_BEGIN
                out += "[" + FormatCoordinate(p[j].x) + "," + FormatCoordinate(p[j].y) + "]";
                INKDOTS_GCC_PR105651_END
            }
            out += k + 1 < paths.size() ? "]},\n" : "]}\n";
        }
        out += "    ]";
        // From here on an optional member brings a leading comma instead, as nothing is certain to
        // follow it; "picture" at the end works the same way.
        if (const auto& region = level.dataInfos[i].region)
            out += ",\n     \"region\": " + Data::RegionJson::Write(*region).dump();
        out += i + 1 < level.dataInfos.size() ? "},\n" : "}\n";
    }
    out += "  ],\n  \"palette\": [\n";
    const auto& lists = level.colorInfo.levelColors;
    for (size_t i = 0; i < lists.size(); ++i) {
        out += "    [";
        for (size_t c = 0; c < lists[i].colors.size(); ++c) {
            if (c) out += ", ";
            INKDOTS_GCC_PR105651_BEGIN
            out += "\"" + Data::HtmlColor::ToHex(lists[i].colors[c]) + "\"";
            INKDOTS_GCC_PR105651_END
        }
        out += i + 1 < lists.size() ? "],\n" : "]\n";
    }
    out += "  ]";
    if (level.picture) out += ",\n  \"picture\": " + PictureText(*level.picture);
    out += "\n}\n";
    return out;
}

}  // namespace Svg
