/*
 * Finds the root <svg> tag with a small scanner and reads or replaces its size without parsing the
 * rest of the document. FindRoot records where each attribute lies, SizeOf turns the attributes
 * into pixels, and SvgWithRootSize uses the recorded offsets to splice in a new size and viewBox.
 * Text outside the replaced attributes is carried over as it was.
 */
#include "backends/sdl/SvgRoot.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Backend {

namespace {

// Both views point into the scanned document, so an Attribute must not outlive that text.
struct Attribute {
    std::string_view name;
    std::string_view value;
    size_t begin = 0;  // the attribute's text, name to closing quote, within the document
    size_t end = 0;
};

struct RootTag {
    size_t nameEnd = 0;  // just after "<svg"
    size_t close = 0;    // the '>' (or "/>") that ends the tag
    std::vector<Attribute> attributes;

    const Attribute* Find(std::string_view name) const {
        for (const Attribute& a : attributes)
            if (a.name == name) return &a;
        return nullptr;
    }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<RootTag> FindRoot(std::string_view svg) {
    size_t at = 0;
    for (;;) {
        at = svg.find('<', at);
        if (at == std::string_view::npos) return std::nullopt;
        if (svg.substr(at, 4) == "<!--") {
            // Skips the whole comment, so an "<svg" written inside one is not taken for the root.
            at = svg.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        // The character after the name must end it, so an element such as "<svgfoo" is passed
        // over. Declarations and other tags before the root are passed over in the same way.
        if (svg.substr(at, 4) == "<svg" && at + 4 < svg.size() &&
            (IsSpace(svg[at + 4]) || svg[at + 4] == '>' || svg[at + 4] == '/'))
            break;
        ++at;
    }
    RootTag tag;
    tag.nameEnd = at + 4;
    size_t i = tag.nameEnd;
    for (;;) {
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (i >= svg.size()) return std::nullopt;
        // Only reached between attributes, so a '>' or '/' inside a quoted value does not end the
        // tag.
        if (svg[i] == '>' || svg[i] == '/') {
            tag.close = i;
            return tag;
        }
        Attribute a;
        a.begin = i;
        while (i < svg.size() && svg[i] != '=' && !IsSpace(svg[i]) && svg[i] != '>') ++i;
        a.name = svg.substr(a.begin, i - a.begin);
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        // An attribute without '=' or without quotes makes the whole root unreadable, which
        // callers see as nullopt.
        if (i >= svg.size() || svg[i] != '=') return std::nullopt;
        ++i;
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
        const char quote = svg[i++];
        const size_t valueBegin = i;
        while (i < svg.size() && svg[i] != quote) ++i;
        if (i >= svg.size()) return std::nullopt;
        a.value = svg.substr(valueBegin, i - valueBegin);
        // Steps past the closing quote, so begin to end covers exactly the text to cut out.
        a.end = ++i;
        tag.attributes.push_back(a);
    }
}

// A length in pixels; percentages and unknown units give nullopt.
std::optional<float> ParseLength(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    // What strtof left over is the unit: "12pt" gives 12 * 96 / 72 = 16 pixels. Only trailing
    // space is trimmed, so "10 px" with a space between is an unknown unit.
    std::string unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
    float perUnit = 0.0f;
    if (unit.empty() || unit == "px")
        perUnit = 1.0f;
    else if (unit == "pt")
        perUnit = 96.0f / 72.0f;
    else if (unit == "pc")
        perUnit = 16.0f;
    else if (unit == "mm")
        perUnit = 96.0f / 25.4f;
    else if (unit == "cm")
        perUnit = 96.0f / 2.54f;
    else if (unit == "in")
        perUnit = 96.0f;
    else
        return std::nullopt;
    const float px = value * perUnit;
    // Written as a negated test so that NaN is refused along with zero and negative lengths.
    if (!(px > 0.0f)) return std::nullopt;
    return px;
}

struct ViewBox {
    float x, y, w, h;
};

std::optional<ViewBox> ParseViewBox(std::string_view text) {
    std::string s(text);
    // Numbers may be parted by commas or spaces; with commas made spaces, "0,0,24,24" and "0 0 24
    // 24" scan alike.
    for (char& c : s)
        if (c == ',') c = ' ';
    ViewBox v{};
    if (std::sscanf(s.c_str(), "%f %f %f %f", &v.x, &v.y, &v.w, &v.h) != 4) return std::nullopt;
    if (!(v.w > 0.0f) || !(v.h > 0.0f)) return std::nullopt;
    return v;
}

std::optional<SvgSize> SizeOf(const RootTag& tag) {
    std::optional<float> w, h;
    if (const Attribute* a = tag.Find("width")) w = ParseLength(a->value);
    if (const Attribute* a = tag.Find("height")) h = ParseLength(a->value);
    std::optional<ViewBox> box;
    if (const Attribute* a = tag.Find("viewBox")) box = ParseViewBox(a->value);
    // Explicit lengths win over the viewBox. With width 48 alone and a viewBox of 24 x 12, the
    // height becomes 48 * 12 / 24 = 24. A percentage counts as not given, and one length without a
    // viewBox is not enough.
    if (w && h) return SvgSize{*w, *h};
    if (box) {
        // One side given: the other follows the viewBox's aspect.
        if (w) return SvgSize{*w, *w * box->h / box->w};
        if (h) return SvgSize{*h * box->w / box->h, *h};
        return SvgSize{box->w, box->h};
    }
    return std::nullopt;
}

std::string FormatNumber(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::optional<SvgSize> SvgDocumentSize(std::string_view svg) {
    const std::optional<RootTag> tag = FindRoot(svg);
    if (!tag) return std::nullopt;
    return SizeOf(*tag);
}

std::optional<std::string> SvgWithRootSize(std::string_view svg, int width, int height) {
    const std::optional<RootTag> tag = FindRoot(svg);
    if (!tag || width <= 0 || height <= 0) return std::nullopt;
    std::optional<ViewBox> box;
    if (const Attribute* a = tag->Find("viewBox")) box = ParseViewBox(a->value);
    // Without a usable viewBox the old size serves as one; otherwise a new width and height would
    // resize the canvas but not the drawing.
    if (!box) {
        const std::optional<SvgSize> size = SizeOf(*tag);
        if (!size) return std::nullopt;
        box = ViewBox{0.0f, 0.0f, size->width, size->height};
    }
    // Widen the view on one axis to the asked aspect, centred: the picture keeps its shape
    // whatever the rasteriser makes of preserveAspectRatio.
    const float aspect = static_cast<float>(width) / height;
    // A viewBox of "0 0 24 24" asked for at 200 x 100 has aspect 1 against 2, so w becomes 48 and
    // x becomes -12, giving "-12 0 48 24". Equal aspects leave the box alone.
    if (box->w / box->h < aspect) {
        const float w = box->h * aspect;
        box->x -= (w - box->w) / 2.0f;
        box->w = w;
    } else if (box->w / box->h > aspect) {
        const float h = box->w / aspect;
        box->y -= (h - box->h) / 2.0f;
        box->h = h;
    }
    const std::string viewBox = FormatNumber(box->x) + " " + FormatNumber(box->y) + " " +
                                FormatNumber(box->w) + " " + FormatNumber(box->h);
    // Copy the document, leaving out the root's old size attributes.
    std::string out;
    out.reserve(svg.size() + 64);
    // The new attributes go straight after the tag name. The old ones must then be dropped, as XML
    // forbids an attribute name twice in one tag.
    out.append(svg.substr(0, tag->nameEnd));
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"" + viewBox + "\"";
    size_t copied = tag->nameEnd;
    // Relies on the attributes being in document order: each pass copies the text since the last
    // cut, then jumps over the attribute being replaced.
    for (const Attribute& a : tag->attributes) {
        if (a.name != "width" && a.name != "height" && a.name != "viewBox") continue;
        out.append(svg.substr(copied, a.begin - copied));
        copied = a.end;
    }
    out.append(svg.substr(copied));
    return out;
}

}  // namespace Backend
