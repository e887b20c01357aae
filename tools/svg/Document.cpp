/*
 * Turns SVG text or an SVG file into a Document: the view box and a flat list of shapes in paint
 * order, with inherited paint and transforms already worked into each shape. Both entry points
 * load the XML with pugixml and hand it to a Reader, which walks the tree and passes a Style down
 * by value, so that what one element sets cannot reach its siblings. A strict reading throws
 * GeometryError at what it does not model; a lenient one leaves out or approximates much of it,
 * yet still throws on damage such as unreadable path data.
 */
#include "tools/svg/Document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/svg/PathData.h"

namespace Svg {

std::string Rgb::Hex() const {
    // Six digits and the terminator take 7 of the 8 bytes while each part is 0 to 255. Orange,
    // {255, 165, 0}, gives "FFA500", without a leading #.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", r, g, b);
    return text;
}

namespace {

// Picture coordinates beyond this are not art but damage.
constexpr double kMaxExtent = 1e6;

// Paint inherited down the tree; unset values keep the SVG defaults.
struct Style {
    std::optional<Rgb> fill = Rgb{};  // black
    std::optional<Rgb> stroke;        // none
    double strokeWidth = 1.0;         // as written, in the element's own units
    FillRule fillRule = FillRule::NonZero;
    LineCap cap = LineCap::Butt;
    // Product of the transforms from the outermost group down to this element; it takes the
    // element's own coordinates to those of the picture.
    Affine transform;
    // Set by the outermost group that has an id and inherited from there; empty outside such
    // groups.
    std::optional<Role> role;
    std::string group;
    bool hidden = false;  // display:none or visibility:hidden, read leniently
};

const std::map<std::string, Rgb, std::less<>>& NamedColors() {
    static const std::map<std::string, Rgb, std::less<>> names = {
        {"black", {0, 0, 0}},      {"white", {255, 255, 255}}, {"red", {255, 0, 0}},
        {"green", {0, 128, 0}},    {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}},
        {"gray", {128, 128, 128}}, {"grey", {128, 128, 128}},  {"orange", {255, 165, 0}},
    };
    return names;
}

std::string Lower(std::string s) {
    // The cast matters: tolower and isspace are undefined for negative char values, which bytes of
    // UTF-8 text can be. Blanks at both ends go as well, so callers can compare the result
    // directly.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(0, 1);
    return s;
}

// Knows lower-case digits only; ParsePaint passes its text through Lower first. -1 means not a hex
// digit.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "none" gives an empty paint; a colour we cannot read throws.
std::optional<Rgb> ParsePaint(const std::string& raw, const std::string& where) {
    const std::string v = Lower(raw);
    if (v == "none" || v == "transparent") return std::nullopt;
    if (const auto it = NamedColors().find(v); it != NamedColors().end()) return it->second;
    if (v.size() >= 4 && v[0] == '#') {
        std::string digits = v.substr(1);
        if (digits.size() == 3 || digits.size() == 4) {
            std::string wide;
            // Each digit is doubled: "#fa0" becomes "ffaa00".
            for (char c : digits.substr(0, 3)) wide += std::string(2, c);
            digits = wide;
        } else if (digits.size() == 8) {
            // Full alpha changes nothing and is dropped; a translucent colour has no place in a
            // flat paint.
            if (digits.substr(6) != "ff")
                throw GeometryError{where + ": translucent colour \"" + raw + "\" is not handled"};
            digits = digits.substr(0, 6);
        }
        // Other digit counts, such as 5 or 7, fail here and reach the throw below. "ffa500" reads
        // as 15 * 16 + 15 = 255, 10 * 16 + 5 = 165 and 0.
        if (digits.size() == 6 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return Hex(c) >= 0; }))
            return Rgb{Hex(digits[0]) * 16 + Hex(digits[1]), Hex(digits[2]) * 16 + Hex(digits[3]),
                       Hex(digits[4]) * 16 + Hex(digits[5])};
    }
    throw GeometryError{where + ": paint \"" + raw + "\" is not handled (only flat colours)"};
}

double ParseLength(const char* raw, const std::string& where, const char* name) {
    std::string v = Lower(raw);
    // "12px" becomes "12". A bare "px" is left whole and fails as a number.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.resize(v.size() - 2);
    try {
        // A parse error is swallowed so that it ends in the same message as a wrong count: "12 13"
        // holds two numbers and is refused too. That message names the element and the attribute.
        const std::vector<double> n = ParseNumberList(v);
        if (n.size() == 1) return n[0];
    } catch (const GeometryError&) {
    }
    throw GeometryError{where + ": " + name + "=\"" + raw + "\" is not a plain number"};
}

// A paint read leniently: what cannot be read paints nothing, a gradient or pattern a mid
// grey (a region still), translucency is ignored, and a paint nearly black is line work.
std::optional<Rgb> LenientPaint(const std::string& raw) {
    const std::string v = Lower(raw);
    if (v == "currentcolor") return Rgb{};
    if (v.rfind("url(", 0) == 0) return Rgb{128, 128, 128};
    std::optional<Rgb> paint;
    try {
        // Cuts "#rrggbbaa" to its first seven characters, so that ParsePaint does not refuse it
        // for its alpha.
        paint = ParsePaint(v.size() == 9 && v[0] == '#' ? v.substr(0, 7) : v, "");
    } catch (const GeometryError&) {
        return std::nullopt;
    }
    // The limit is on the sum of the channels, 192: {60, 60, 60} adds up to 180 and turns black,
    // {64, 64, 64} reaches 192 and keeps its grey.
    if (paint && paint->r + paint->g + paint->b < 3 * 64) return Rgb{};
    return paint;
}

// The leading number of a length in any unit ("2pt", "0.5mm"); none when there is none.
std::optional<double> LenientLength(const std::string& raw) {
    const std::string v = Lower(raw);
    double value = 0.0;
    int used = 0;
    // %n does not add to the count sscanf returns, so 1 means a number was read. %lf also accepts
    // "inf" and "nan", hence the finite check. The unit is dropped without conversion: "2pt" gives
    // 2.
    if (std::sscanf(v.c_str(), "%lf%n", &value, &used) != 1 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// `style="a: b; c: d"` as name and value pairs.
std::vector<std::pair<std::string, std::string>> StyleDeclarations(const std::string& style) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    while (at < style.size()) {
        size_t end = style.find(';', at);
        if (end == std::string::npos) end = style.size();
        const std::string item = style.substr(at, end - at);
        // Splits at the first colon; an item without one is dropped, so "fill: Red; ; stroke:none"
        // gives fill with red and stroke with none.
        if (const size_t colon = item.find(':'); colon != std::string::npos)
            out.emplace_back(Lower(item.substr(0, colon)), Lower(item.substr(colon + 1)));
        // After the last item this lies past the end, which stops the loop.
        at = end + 1;
    }
    return out;
}

// Elements a lenient reading leaves out: definitions, text and pictures it cannot trace.
bool LeftOutLeniently(const std::string& tag) {
    static const char* const kLeftOut[] = {
        "defs",   "clipPath", "mask",  "symbol",        "style",          "linearGradient",
        "marker", "pattern",  "image", "text",          "radialGradient", "filter",
        "use",    "script",   "a",     "foreignObject", "switch",         "font"};
    // A tag with a namespace prefix is left out whatever follows the colon. Names are compared
    // with their case, as XML does.
    return tag.find(':') != std::string::npos ||
           std::find_if(std::begin(kLeftOut), std::end(kLeftOut),
                        [&](const char* t) { return tag == t; }) != std::end(kLeftOut);
}

// Attributes that change what is drawn in ways the importer does not model.
constexpr const char* kUnhandledAttributes[] = {
    "style",        "clip-path",    "mask",           "filter",
    "opacity",      "fill-opacity", "stroke-opacity", "stroke-dasharray",
    "marker-start", "marker-mid",   "marker-end",     "display",
    "visibility",
};

// Attributes read or known to be harmless.
constexpr const char* kKnownAttributes[] = {
    "id",
    "fill",
    "stroke",
    "stroke-width",
    "fill-rule",
    "transform",
    "stroke-linecap",
    "stroke-linejoin",
    "stroke-miterlimit",
    "paint-order",
    "d",
    "cx",
    "cy",
    "r",
    "rx",
    "ry",
    "x",
    "y",
    "width",
    "height",
    "x1",
    "y1",
    "x2",
    "y2",
    "points",
    "class",
    "data-name",
    "clip-rule",
    "xmlns",
    "version",
    "viewBox",
    "xmlns:xlink",
    "xml:space",
    "enable-background",
};

// Reads one document. Children and Element call each other down the tree, Inherit works out the
// style of each element on the way, and Geometry gives the outline of a shape. Finished shapes
// collect in doc_, which Read moves out at the end, so a Reader serves for a single call.
class Reader {
public:
    Reader(std::string name, Reading reading)
        : name_(std::move(name)), lenient_(reading == Reading::Lenient) {}

    Document Read(const pugi::xml_document& xml) {
        const pugi::xml_node svg = xml.child("svg");
        if (!svg) throw GeometryError{name_ + ": no <svg> element"};
        // The viewBox wins; width and height are looked at only when it is missing or empty.
        if (const char* box = svg.attribute("viewBox").value(); *box) {
            const std::vector<double> v = ParseNumberList(box);
            if (v.size() != 4 || v[2] <= 0 || v[3] <= 0)
                throw GeometryError{name_ + ": bad viewBox \"" + box + "\""};
            doc_.viewX = v[0], doc_.viewY = v[1], doc_.viewWidth = v[2], doc_.viewHeight = v[3];
        } else {
            // A missing attribute reads as "0", which parses and then fails the size check below
            // with a message that says what is missing.
            const char* width = svg.attribute("width").as_string("0");
            const char* height = svg.attribute("height").as_string("0");
            if (lenient_) {
                doc_.viewWidth = LenientLength(width).value_or(0.0);
                doc_.viewHeight = LenientLength(height).value_or(0.0);
            } else {
                doc_.viewWidth = ParseLength(width, name_, "width");
                doc_.viewHeight = ParseLength(height, name_, "height");
            }
            // Written as a negated comparison so that NaN is refused as well.
            if (!(doc_.viewWidth > 0) || !(doc_.viewHeight > 0))
                throw GeometryError{name_ + ": no viewBox and no width and height to size it"};
        }
        // Sizes are later divided by and turned into whole numbers: keep them representable.
        for (const double v : {doc_.viewX, doc_.viewY, doc_.viewWidth, doc_.viewHeight})
            if (!(std::abs(v) <= kMaxExtent))
                throw GeometryError{name_ + ": picture size or position is out of range"};
        Style root;
        Children(svg, root);
        // A member is not moved on return by itself; without std::move the whole document would be
        // copied.
        return std::move(doc_);
    }

private:
    std::string name_;
    bool lenient_;
    Document doc_;
    // Elements met so far under each tag, over the whole document; numbers them in messages.
    std::map<std::string, int> counts_;

    // Counts the element as a side effect, so it has to be called once for each one. Element calls
    // it before reading anything else and passes the text on. The third path of a picture gets
    // "#3", which finds it even without an id.
    std::string Where(const pugi::xml_node& node, const Style& style) {
        const std::string tag = node.name();
        std::string where = name_ + ": <" + tag + ">";
        if (const char* id = node.attribute("id").value(); *id)
            where += " id \"" + std::string(id) + "\"";
        where += " #" + std::to_string(++counts_[tag]);
        if (!style.group.empty()) where += " in group \"" + style.group + "\"";
        return where;
    }

    void Children(const pugi::xml_node& parent, const Style& style) {
        for (const pugi::xml_node& node : parent.children()) {
            // Comments and loose text between the elements are nodes too and carry nothing to
            // draw.
            if (node.type() != pugi::node_element) continue;
            Element(node, style);
        }
    }

    // One presentation property read leniently; those the importer does not model are left.
    void LenientProperty(Style& s, const std::string& name, const std::string& value,
                         const std::string& where) {
        if (name == "fill") {
            // A paint that cannot be read clears the inherited one instead of keeping it, so the
            // element draws nothing with it.
            s.fill = LenientPaint(value);
        } else if (name == "stroke") {
            s.stroke = LenientPaint(value);
        } else if (name == "stroke-width") {
            // An unreadable or negative width keeps the inherited one.
            if (const auto w = LenientLength(value); w && *w >= 0) s.strokeWidth = *w;
        } else if (name == "stroke-linecap") {
            const std::string cap = Lower(value);
            s.cap = cap == "round"    ? LineCap::Round
                    : cap == "square" ? LineCap::Square
                                      : LineCap::Butt;
        } else if (name == "fill-rule") {
            s.fillRule = Lower(value) == "evenodd" ? FillRule::EvenOdd : FillRule::NonZero;
        } else if (name == "display" || name == "visibility") {
            const std::string v = Lower(value);
            // The flag is set here but not cleared by a later "visible". Element stops at a hidden
            // group, so nothing inside it is visited.
            if (v == "none" || v == "hidden" || v == "collapse") s.hidden = true;
        } else if (name == "transform") {
            try {
                // The inherited transform stays on the left and the element's own goes on the
                // right; matrix products do not commute.
                s.transform = s.transform * ParseTransform(value);
            } catch (const GeometryError& e) {
                // Even a lenient reading stops here: a guessed transform would put the shape in
                // the wrong place. The message gains the element's position.
                throw GeometryError{where + ": " + e.what};
            }
        }
    }

    Style InheritLeniently(const pugi::xml_node& node, const Style& parent,
                           const std::string& where) {
        Style s = parent;
        // The transform is an attribute only; a declaration in `style` outranks the attribute.
        for (const pugi::xml_attribute& a : node.attributes())
            if (const std::string name = a.name(); name != "style")
                LenientProperty(s, name, a.value(), where);
        // Runs second so that it overwrites: fill="red" with style="fill: blue" ends up blue.
        for (const auto& [name, value] : StyleDeclarations(node.attribute("style").value()))
            if (name != "transform") LenientProperty(s, name, value, where);
        return s;
    }

    // The strict path goes over the attributes twice: first every name is checked, and what would
    // change the drawing unnoticed is refused, then the modelled ones are read over a copy of the
    // parent's style.
    Style Inherit(const pugi::xml_node& node, const Style& parent, const std::string& where) {
        if (lenient_) return InheritLeniently(node, parent, where);
        Style s = parent;
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string name = a.name();
            if (std::find(std::begin(kUnhandledAttributes), std::end(kUnhandledAttributes), name) !=
                std::end(kUnhandledAttributes)) {
                // Values that spell out the default draw the same as no attribute, so an opacity
                // of 1 or a visibility of "visible" passes.
                const std::string v = Lower(a.value());
                const bool harmless =
                    (name == "opacity" || name == "fill-opacity" || name == "stroke-opacity") &&
                    (v == "1" || v == "1.0");
                if (!harmless && !(name == "display" && v == "inline") &&
                    !(name == "visibility" && v == "visible") &&
                    !(name == "stroke-dasharray" && v == "none"))
                    throw GeometryError{where + ": attribute " + name + "=\"" + a.value() +
                                        "\" is not handled"};
                continue;
            }
            // Listed names pass even where they have no effect here, such as stroke-linejoin.
            // Namespace declarations and data- attributes pass by prefix.
            if (std::find(std::begin(kKnownAttributes), std::end(kKnownAttributes), name) ==
                    std::end(kKnownAttributes) &&
                name.rfind("xmlns", 0) != 0 && name.rfind("data-", 0) != 0)
                throw GeometryError{where + ": attribute " + name + " is not handled"};
        }
        // pugixml gives an empty string for a missing attribute, so here and below an absent value
        // leaves the inherited one in place.
        if (const char* v = node.attribute("fill").value(); *v) s.fill = ParsePaint(v, where);
        if (const char* v = node.attribute("stroke").value(); *v) s.stroke = ParsePaint(v, where);
        if (const char* v = node.attribute("stroke-width").value(); *v)
            s.strokeWidth = ParseLength(v, where, "stroke-width");
        if (const char* v = node.attribute("stroke-linecap").value(); *v) {
            const std::string cap = Lower(v);
            if (cap == "round")
                s.cap = LineCap::Round;
            else if (cap == "square")
                s.cap = LineCap::Square;
            else if (cap == "butt")
                s.cap = LineCap::Butt;
            else
                throw GeometryError{where + ": stroke-linecap \"" + v + "\" is not handled"};
        }
        if (const char* v = node.attribute("fill-rule").value(); *v) {
            const std::string rule = Lower(v);
            if (rule == "evenodd")
                s.fillRule = FillRule::EvenOdd;
            else if (rule == "nonzero")
                s.fillRule = FillRule::NonZero;
            else
                throw GeometryError{where + ": fill-rule \"" + v + "\" is not handled"};
        }
        if (const char* v = node.attribute("transform").value(); *v) {
            try {
                s.transform = s.transform * ParseTransform(v);
            } catch (const GeometryError& e) {
                throw GeometryError{where + ": " + e.what};
            }
        }
        return s;
    }

    void Element(const pugi::xml_node& node, const Style& parent) {
        const std::string tag = node.name();
        // Checked before anything else: these draw nothing, so their attributes and content are
        // not examined, even strictly.
        if (tag == "title" || tag == "desc" || tag == "metadata") return;
        // Comes before Where, so elements left out do not use up a number.
        if (lenient_ && LeftOutLeniently(tag)) return;
        const std::string where = Where(node, parent);
        if (tag == "g" || (lenient_ && tag == "svg")) {
            Style s = Inherit(node, parent, where);
            if (s.hidden) return;
            // The outermost group with an id decides for everything inside it: "line-art" makes
            // its content line work, any other id colour. A group without an id leaves the choice
            // to the next one inside.
            if (!s.role) {
                const std::string id = node.attribute("id").value();
                if (!id.empty()) {
                    s.group = id;
                    s.role = id.rfind("line", 0) == 0 ? Role::Line : Role::Color;
                }
            }
            return Children(node, s);
        }
        // A strict reading goes on with an unknown tag and gets the error at the end of Geometry.
        if (lenient_ && !IsShape(tag)) return;
        std::vector<SubPath> geometry;
        try {
            geometry = Geometry(node, tag, where);
        } catch (const GeometryError& e) {
            // Messages made inside Geometry mostly begin with the picture's name already; the
            // position is added to those that do not, such as one from a number list.
            throw GeometryError{e.what.rfind(name_, 0) == 0 ? e.what : where + ": " + e.what};
        }
        const Style s = Inherit(node, parent, where);
        if (s.hidden) return;
        Shape shape;
        for (SubPath& sub : geometry) {
            sub.Transform(s.transform);
            // Checked after the transform, since a large scale can push modest numbers out of
            // range. The negated comparison also catches NaN.
            for (const Point& p : sub.points)
                if (!(std::abs(p.x) <= kMaxExtent && std::abs(p.y) <= kMaxExtent))
                    throw GeometryError{where + ": coordinates out of range"};
        }
        if (!(std::abs(s.strokeWidth * s.transform.MeanScale()) <= kMaxExtent))
            throw GeometryError{where + ": stroke width out of range"};
        shape.subpaths = std::move(geometry);
        shape.fill = tag == "line" ? std::nullopt : s.fill;  // a line encloses nothing
        // A stroke of no width draws nothing.
        shape.stroke = lenient_ && !(s.strokeWidth > 0) ? std::nullopt : s.stroke;
        // A width is given in the element's own units, so its transform scales it.
        shape.strokeWidth = s.strokeWidth * s.transform.MeanScale();
        shape.fillRule = s.fillRule;
        shape.cap = s.cap;
        // Outside the named groups, black strokes count as line work.
        shape.role = s.role.value_or(s.stroke && s.stroke->IsBlack() ? Role::Line : Role::Color);
        // Equals the shape's index in the list. An element that ends up not stored leaves no gap,
        // as the next one gets the same number.
        shape.order = static_cast<int>(doc_.shapes.size());
        shape.element = where;
        // Drops what has no outline or no paint, such as a circle of radius 0 or a path with
        // neither fill nor stroke.
        if (!shape.subpaths.empty() && (shape.fill || shape.stroke))
            doc_.shapes.push_back(std::move(shape));
    }

    // Has to list the same tags as Geometry handles: one missing here would be ignored leniently,
    // and one missing there would throw.
    static bool IsShape(const std::string& tag) {
        return tag == "path" || tag == "circle" || tag == "ellipse" || tag == "rect" ||
               tag == "line" || tag == "polyline" || tag == "polygon";
    }

    // The fallback stands for a missing or empty attribute. A lenient reading takes the leading
    // number of "5mm"; a value without one still goes to ParseLength, which refuses it as in a
    // strict reading.
    double Num(const pugi::xml_node& node, const char* name, const std::string& where,
               double fallback = 0.0) {
        const char* v = node.attribute(name).value();
        if (*v && lenient_) {
            if (const std::optional<double> n = LenientLength(v)) return *n;
        }
        return *v ? ParseLength(v, where, name) : fallback;
    }

    // Gives the outline in the element's own units, before any transform. An empty list means a
    // shape without extent, which draws nothing and is no error.
    std::vector<SubPath> Geometry(const pugi::xml_node& node, const std::string& tag,
                                  const std::string& where) {
        PathBuilder b;
        if (tag == "path") {
            try {
                return ParsePathData(node.attribute("d").value());
            } catch (const GeometryError& e) {
                throw GeometryError{where + ": path data: " + e.what};
            }
        }
        if (tag == "circle" || tag == "ellipse") {
            const double cx = Num(node, "cx", where), cy = Num(node, "cy", where);
            double rx = 0.0, ry = 0.0;
            if (tag == "circle") {
                rx = ry = Num(node, "r", where);
            } else {
                // -1 marks a missing radius, which takes the value of the other: rx 5 alone gives
                // a circle of 5. With both missing they stay negative and the shape is empty.
                rx = Num(node, "rx", where, -1.0);
                ry = Num(node, "ry", where, -1.0);
                if (rx < 0) rx = ry;
                if (ry < 0) ry = rx;
            }
            if (rx <= 0 || ry <= 0) return {};
            // Four quarter arcs from the rightmost point. One arc could not describe the whole,
            // because an SVG arc whose ends coincide draws nothing.
            b.MoveTo({cx + rx, cy});
            b.ArcTo(rx, ry, 0, false, true, {cx, cy + ry});
            b.ArcTo(rx, ry, 0, false, true, {cx - rx, cy});
            b.ArcTo(rx, ry, 0, false, true, {cx, cy - ry});
            b.ArcTo(rx, ry, 0, false, true, {cx + rx, cy});
            b.Close();
            return b.Take();
        }
        if (tag == "rect") {
            const double x = Num(node, "x", where), y = Num(node, "y", where);
            const double w = Num(node, "width", where), h = Num(node, "height", where);
            if (w <= 0 || h <= 0) return {};
            double rx = Num(node, "rx", where, -1.0), ry = Num(node, "ry", where, -1.0);
            // A missing radius copies the other before either is limited, so each is held to half
            // of its own side. For a 10 by 40 rectangle with rx 8, ry becomes 8 too; then rx drops
            // to 5 and ry stays 8. With both missing the clamp turns -1 into 0, a sharp corner.
            if (rx < 0) rx = ry;
            if (ry < 0) ry = rx;
            rx = std::clamp(rx, 0.0, w / 2);
            ry = std::clamp(ry, 0.0, h / 2);
            b.MoveTo({x + rx, y});
            b.LineTo({x + w - rx, y});
            // A corner without a radius needs no arc: the side before it already ends at the
            // corner point.
            if (rx > 0 && ry > 0) b.ArcTo(rx, ry, 0, false, true, {x + w, y + ry});
            b.LineTo({x + w, y + h - ry});
            if (rx > 0 && ry > 0) b.ArcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
            b.LineTo({x + rx, y + h});
            if (rx > 0 && ry > 0) b.ArcTo(rx, ry, 0, false, true, {x, y + h - ry});
            b.LineTo({x, y + ry});
            if (rx > 0 && ry > 0) b.ArcTo(rx, ry, 0, false, true, {x + rx, y});
            b.Close();
            auto out = b.Take();
            // Sides of zero length (a fully rounded end) add nothing.
            for (SubPath& sub : out) {
                std::vector<Point> kept{sub.points[0]};
                for (int s = 0; s < sub.NumSegments(); ++s) {
                    // Points are laid out as a start followed by three for each cubic segment, so
                    // segment s uses points 3s to 3s + 3 and shares its ends with its neighbours.
                    const Point* p = &sub.points[static_cast<size_t>(3 * s)];
                    // With width 10 and rx 5 the top side runs from x + 5 to x + 5. Dropping such
                    // a segment breaks nothing, because its end is the point already kept last.
                    if (p[0] == p[3] && p[1] == p[0] && p[2] == p[0]) continue;
                    kept.insert(kept.end(), {p[1], p[2], p[3]});
                }
                sub.points = std::move(kept);
            }
            return out;
        }
        if (tag == "line") {
            b.MoveTo({Num(node, "x1", where), Num(node, "y1", where)});
            b.LineTo({Num(node, "x2", where), Num(node, "y2", where)});
            return b.Take();
        }
        if (tag == "polyline" || tag == "polygon") {
            const std::vector<double> v = ParseNumberList(node.attribute("points").value());
            // An odd count is refused in a lenient reading too, as the numbers no longer pair up.
            if (v.size() % 2 != 0)
                throw GeometryError{where + ": \"points\" holds an odd count of numbers"};
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                if (i == 0)
                    b.MoveTo({v[0], v[1]});
                else
                    b.LineTo({v[i], v[i + 1]});
            }
            // Closing needs at least two points, which is four numbers; with no points at all
            // there is not even a start to return to.
            if (tag == "polygon" && v.size() >= 4) b.Close();
            return b.Take();
        }
        // Reached by strict readings, since Element has already passed over tags that are not
        // shapes in a lenient one.
        throw GeometryError{where + ": element <" + tag + "> is not handled"};
    }
};

}  // namespace

// `name` serves in messages alone. Throws GeometryError for broken XML as well as for content that
// cannot be read.
Document ParseDocument(const std::string& text, const std::string& name, Reading reading) {
    pugi::xml_document xml;
    const pugi::xml_parse_result ok = xml.load_string(text.c_str());
    if (!ok)
        throw GeometryError{name + ": bad XML at byte " + std::to_string(ok.offset) + ": " +
                            ok.description()};
    return Reader(name, reading).Read(xml);
}

// The path doubles as the name in messages.
Document ReadDocument(const std::string& path, Reading reading) {
    pugi::xml_document xml;
    const pugi::xml_parse_result ok = xml.load_file(path.c_str());
    if (!ok)
        throw GeometryError{
            // A missing file gets its own words, because a byte offset would say nothing about it.
            path + ": " +
            (ok.status == pugi::status_file_not_found
                 ? std::string("cannot open the file")
                 : "bad XML at byte " + std::to_string(ok.offset) + ": " + ok.description())};
    return Reader(path, reading).Read(xml);
}

}  // namespace Svg
