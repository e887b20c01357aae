/*
 * Turns a picture's JSON into a VectorPicture and back. Read checks the frame and the limits, then
 * hands each shape to ReadShape, which hands each path to ReadContour; one running point total
 * passes through them. The first fault ends the read, each step puts its own place in front of the
 * error text, and the half-filled picture is dropped. Members with other names are passed over
 * without a fault, and Write does not bring them back.
 */
#include "level/data/PictureJson.h"

#include <cmath>

#include "level/palette/HtmlColor.h"

namespace Data::PictureJson {

using Json = nlohmann::ordered_json;

namespace {

// The type is tested first because get<double> throws on anything but a number. Exactly 1e6 either
// way still passes; anything beyond fails, and out is then left as it was.
bool Finite(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadContour(const Json& j, VectorPicture::Contour& c, size_t& points, std::string& error) {
    const auto list = j.is_object() ? j.find("points") : j.end();
    if (list == j.end() || !list->is_array()) {
        error = "must be an object with a \"points\" array";
        return false;
    }
    // j is known to be an object here, since the points were found in it. Without the member,
    // closed keeps the default of Contour.
    if (const auto closed = j.find("closed"); closed != j.end()) {
        if (!closed->is_boolean()) {
            error = "\"closed\" must be true or false";
            return false;
        }
        c.closed = closed->get<bool>();
    }
    // Sizes 1, 4 and 7 pass while 0, 3 and 6 fail, so a contour that gets through has at least one
    // point.
    if (list->size() % 3 != 1) {
        error = "holds " + std::to_string(list->size()) + " points; a contour holds 3n + 1";
        return false;
    }
    // Counted over the whole picture and before the reserve, so contours that are small one by one
    // still meet the limit: 399,999 points so far and a contour of 4 give 400,003, a fault.
    points += list->size();
    if (points > kMaxPoints) {
        error = "the picture holds more than " + std::to_string(kMaxPoints) + " points";
        return false;
    }
    c.points.reserve(list->size());
    for (size_t k = 0; k < list->size(); ++k) {
        const Json& p = (*list)[k];
        Engine::Vec2 v;
        // The size test has to come before p[0] and p[1]: indexing a const JSON array past its end
        // is undefined behaviour, not an exception.
        if (!p.is_array() || p.size() != 2 || !Finite(p[0], v.x) || !Finite(p[1], v.y)) {
            error = "point " + std::to_string(k) + " is not two finite numbers";
            return false;
        }
        c.points.push_back(v);
    }
    return true;
}

bool ReadShape(const Json& j, int fillLayers, VectorPicture::Shape& shape, size_t& points,
               std::string& error) {
    if (!j.is_object()) {
        error = "must be an object";
        return false;
    }
    const auto fill = j.find("fill"), stroke = j.find("stroke");
    // The two tests are equal when both members are there or when neither is, and both cases are
    // faults.
    if ((fill == j.end()) == (stroke == j.end())) {
        error = "must have either \"fill\" or \"stroke\"";
        return false;
    }
    shape.stroke = stroke != j.end();
    const Json& colour = shape.stroke ? *stroke : *fill;
    // The file holds bare hex digits and the parser is given them with a # in front. is_string has
    // to come first, since get throws on another type.
    if (!colour.is_string() ||
        !HtmlColor::TryParse("#" + colour.get<std::string>(), shape.colour)) {
        error = "colour is not a hex colour (RGB, RGBA, RRGGBB or RRGGBBAA)";
        return false;
    }
    if (shape.stroke) {
        const auto width = j.find("width");
        // Compared after narrowing to float, so a width of 1e-60, which becomes 0, is refused too.
        // On a fill, a width is not looked at.
        if (width == j.end() || !Finite(*width, shape.width) || shape.width <= 0.0f) {
            error = "a stroke needs a \"width\" above 0";
            return false;
        }
    }
    if (const auto cap = j.find("cap"); cap != j.end()) {
        // On a fill even a known cap is a fault, where a width is merely passed over.
        if (!shape.stroke || (*cap != "butt" && *cap != "square" && *cap != "round")) {
            error = "\"cap\" must be \"round\", \"butt\" or \"square\", on a stroke";
            return false;
        }
        shape.cap = *cap == "butt"     ? VectorPicture::Cap::Butt
                    : *cap == "square" ? VectorPicture::Cap::Square
                                       : VectorPicture::Cap::Round;
    }
    if (const auto rule = j.find("rule"); rule != j.end()) {
        // "nonzero" is accepted but sets nothing, so it means the same as leaving the member out.
        if (*rule == "evenodd")
            shape.rule = VectorPicture::Rule::EvenOdd;
        else if (*rule != "nonzero") {
            error = "\"rule\" must be \"nonzero\" or \"evenodd\"";
            return false;
        }
    }
    if (const auto layer = j.find("layer"); layer != j.end()) {
        // Compared as long long so a large number cannot wrap into range: 4294967296 would turn
        // into 0 as a 32-bit int. When fillLayers is 0, every layer is refused.
        if (!layer->is_number_integer() || layer->get<long long>() < 0 ||
            layer->get<long long>() >= fillLayers) {
            error = "\"layer\" must name one of the level's " + std::to_string(fillLayers) +
                    " fill layers (from 0)";
            return false;
        }
        shape.fillLayer = layer->get<int>();
    }
    // Has to follow the reading of the layer: a fillLayer below 0 stands for no layer, and a base
    // is refused then.
    if (const auto base = j.find("base"); base != j.end()) {
        Engine::Color c;
        if (shape.fillLayer < 0 || !base->is_string() ||
            !HtmlColor::TryParse("#" + base->get<std::string>(), c)) {
            error = "\"base\" must be a hex colour, on a shape with a \"layer\"";
            return false;
        }
        shape.base = c;
    }
    const auto paths = j.find("paths");
    if (paths == j.end() || !paths->is_array()) {
        error = "needs a \"paths\" array";
        return false;
    }
    shape.contours.reserve(paths->size());
    for (size_t k = 0; k < paths->size(); ++k) {
        std::string why;
        if (!ReadContour((*paths)[k], shape.contours.emplace_back(), points, why)) {
            error = "path " + std::to_string(k) + " " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const VectorPicture> Read(const Json& j, int fillLayers, std::string& error) {
    auto picture = std::make_shared<VectorPicture>();
    const auto frame = j.is_object() ? j.find("frame") : j.end();
    const auto shapes = j.is_object() ? j.find("shapes") : j.end();
    if (frame == j.end() || shapes == j.end() || !shapes->is_array()) {
        error = "\"picture\" must be an object with \"frame\" and a \"shapes\" array";
        return nullptr;
    }
    // The size is tested before the indexing. The sides are compared as floats, so 999999.99 and
    // 1000000, which narrow to the same value, count as an empty frame.
    if (!frame->is_array() || frame->size() != 4 || !Finite((*frame)[0], picture->minX) ||
        !Finite((*frame)[1], picture->minY) || !Finite((*frame)[2], picture->maxX) ||
        !Finite((*frame)[3], picture->maxY) || picture->maxX <= picture->minX ||
        picture->maxY <= picture->minY) {
        error = "picture \"frame\" must be [minX, minY, maxX, maxY], each max above its min";
        return nullptr;
    }
    if (const auto source = j.find("source"); source != j.end()) {
        if (!source->is_string()) {
            error = "picture \"source\" must be a string";
            return nullptr;
        }
        picture->source = source->get<std::string>();
    }
    if (shapes->size() > kMaxShapes) {
        error = "the picture holds more than " + std::to_string(kMaxShapes) + " shapes";
        return nullptr;
    }
    size_t points = 0;
    picture->shapes.reserve(shapes->size());
    for (size_t k = 0; k < shapes->size(); ++k) {
        std::string why;
        if (!ReadShape((*shapes)[k], fillLayers, picture->shapes.emplace_back(), points, why)) {
            // The texts join up from the inside out, as in "picture shape 2: path 0 point 5 is not
            // two finite numbers".
            error = "picture shape " + std::to_string(k) + ": " + why;
            return nullptr;
        }
    }
    return picture;
}

// Checks nothing: a picture made in memory has to keep Read's rules itself, or its file form will
// be refused on reading.
Json Write(const VectorPicture& picture) {
    Json out = Json::object();
    if (!picture.source.empty()) out["source"] = picture.source;
    // Floats widen to double exactly, so 0.1f is written as 0.10000000149011612 and narrows back
    // to the same float in Read.
    out["frame"] = Json::array({picture.minX, picture.minY, picture.maxX, picture.maxY});
    Json shapes = Json::array();
    for (const VectorPicture::Shape& s : picture.shapes) {
        Json shape = Json::object();
        shape[s.stroke ? "stroke" : "fill"] = HtmlColor::ToHex(s.colour);
        if (s.stroke) shape["width"] = s.width;
        // A round cap and the nonzero rule are left out, so a picture reads back the same only
        // while those are the defaults of Shape.
        if (s.cap != VectorPicture::Cap::Round)
            shape["cap"] = s.cap == VectorPicture::Cap::Butt ? "butt" : "square";
        if (s.rule == VectorPicture::Rule::EvenOdd) shape["rule"] = "evenodd";
        if (s.fillLayer >= 0) shape["layer"] = s.fillLayer;
        if (s.base) shape["base"] = HtmlColor::ToHex(*s.base);
        Json paths = Json::array();
        for (const VectorPicture::Contour& c : s.contours) {
            Json points = Json::array();
            for (const Engine::Vec2& p : c.points) points.push_back(Json::array({p.x, p.y}));
            // Each inner pair starts with a string, so nlohmann makes an object of the braces and
            // not an array of arrays.
            paths.push_back(Json{{"closed", c.closed}, {"points", std::move(points)}});
        }
        shape["paths"] = std::move(paths);
        shapes.push_back(std::move(shape));
    }
    out["shapes"] = std::move(shapes);
    return out;
}

}  // namespace Data::PictureJson
