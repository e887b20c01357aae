/*
 * Reads SVG path data, transform lists and number lists. All three draw their numbers from
 * Scanner, which walks the text once and throws GeometryError with a character position when
 * something else is found. ParsePathData feeds a PathBuilder command by command and remembers the
 * last control point for the smooth curves; ParseTransform multiplies its entries into one matrix.
 */
#include "tools/svg/PathData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace Svg {

namespace {

// Reads numbers and flags out of SVG geometry text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSeparators() {
        while (pos_ < text_.size() &&
               (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }
    // Moves past separators as a side effect, so after a false result the next character is part
    // of a token.
    bool AtEnd() {
        SkipSeparators();
        return pos_ >= text_.size();
    }
    char Peek() { return AtEnd() ? '\0' : text_[pos_]; }
    // Does no bounds check; call it only after AtEnd or Peek has shown that a character is left.
    char Take() { return text_[pos_++]; }
    bool NumberNext() {
        const char c = Peek();
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    double Number() {
        SkipSeparators();
        size_t start = pos_;
        // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
        if (start < text_.size() && text_[start] == '+') ++start;
        double value = 0.0;
        // Reading stops at the first character that cannot continue the number, so 10-5 gives 10
        // and -5, and 1.5.5 gives 1.5 and .5.
        const auto [end, ec] =
            std::from_chars(text_.data() + start, text_.data() + text_.size(), value);
        if (ec != std::errc() || !std::isfinite(value)) Fail("a number");
        pos_ = static_cast<size_t>(end - text_.data());
        return value;
    }
    // Arc flags may be written without separators ("a1 1 0 00 1 1").
    bool Flag() {
        // Takes exactly one character, since Number would read the 00 of two joined flags as a
        // single value.
        SkipSeparators();
        if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1'))
            return text_[pos_++] == '1';
        Fail("an arc flag (0 or 1)");
        return false;
    }
    [[noreturn]] void Fail(const std::string& expected) const {
        throw GeometryError{"expected " + expected + " at character " + std::to_string(pos_ + 1)};
    }
    size_t Position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<SubPath> ParsePathData(std::string_view text) {
    Scanner in(text);
    PathBuilder path;
    // Stays set between rounds, so further coordinates without a letter repeat the last command.
    char command = '\0';
    Point lastControl;     // second control of the last C/S, or the control of Q/T
    char lastKind = '\0';  // 'C' or 'Q' when the previous segment can be reflected
    while (!in.AtEnd()) {
        if (std::isalpha(static_cast<unsigned char>(in.Peek()))) {
            command = in.Take();
        } else if (command == '\0') {
            in.Fail("a path command");
        } else if (command == 'M' || command == 'm') {
            // Coordinates after a moveto continue as lines.
            command = command == 'M' ? 'L' : 'l';
        } else if (command == 'Z' || command == 'z') {
            in.Fail("a path command after Z");
        }
        // Tested after a moveto has turned into a lineto; that change keeps the case, so relative
        // coordinates stay relative.
        const bool rel = std::islower(static_cast<unsigned char>(command));
        // Fixed before the segment is read: both controls and the end point of a relative curve
        // count from the same start.
        const Point here = path.CurrentPoint();
        auto point = [&] {
            // Two statements, because the order in which function arguments are evaluated is not
            // fixed and x has to be read first.
            const double x = in.Number();
            const double y = in.Number();
            return rel ? Point{here.x + x, here.y + y} : Point{x, y};
        };
        // Stays empty for everything but curves, so a smooth curve after a line, arc, move or
        // close has nothing to reflect.
        char kind = '\0';
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M':
                path.MoveTo(point());
                break;
            case 'L':
                path.LineTo(point());
                break;
            case 'H': {
                const double x = in.Number();
                path.LineTo({rel ? here.x + x : x, here.y});
                break;
            }
            case 'V': {
                const double y = in.Number();
                path.LineTo({here.x, rel ? here.y + y : y});
                break;
            }
            case 'C': {
                const Point c1 = point(), c2 = point(), p = point();
                path.CubicTo(c1, c2, p);
                lastControl = c2;
                kind = 'C';
                break;
            }
            case 'S': {
                // Mirrors the last control through the current point: at (10,0) with the control
                // at (8,3) the new one is (12,-3). Without a cubic before it, the control is the
                // current point.
                const Point c1 = lastKind == 'C' ? here * 2 - lastControl : here;
                const Point c2 = point(), p = point();
                path.CubicTo(c1, c2, p);
                lastControl = c2;
                kind = 'C';
                break;
            }
            case 'Q': {
                const Point q = point(), p = point();
                path.QuadTo(q, p);
                lastControl = q;
                kind = 'Q';
                break;
            }
            case 'T': {
                const Point q = lastKind == 'Q' ? here * 2 - lastControl : here;
                const Point p = point();
                path.QuadTo(q, p);
                // The reflected control is stored too, so a chain of T commands keeps reflecting
                // from one to the next.
                lastControl = q;
                kind = 'Q';
                break;
            }
            case 'A': {
                // Declarators are evaluated from left to right, so the values are taken in the
                // order they are written.
                const double rx = in.Number(), ry = in.Number(), rotation = in.Number();
                const bool large = in.Flag(), sweep = in.Flag();
                path.ArcTo(rx, ry, rotation, large, sweep, point());
                break;
            }
            case 'Z':
                path.Close();
                break;
            default:
                // Take has already stepped past the letter, so Position() equals its place counted
                // from 1.
                throw GeometryError{std::string("unknown path command '") + command +
                                    "' at character " + std::to_string(in.Position())};
        }
        lastKind = kind;
    }
    return path.Take();
}

Affine ParseTransform(std::string_view text) {
    Affine result;
    size_t pos = 0;
    while (true) {
        while (pos < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ','))
            ++pos;
        if (pos >= text.size()) break;
        const size_t open = text.find('(', pos);
        // A missing opening bracket passes its npos on to close, so the single check below catches
        // either bracket.
        const size_t close = open == std::string_view::npos ? open : text.find(')', open);
        if (close == std::string_view::npos)
            throw GeometryError{"bad transform \"" + std::string(text) + "\""};
        std::string name(text.substr(pos, open - pos));
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        const std::vector<double> v = ParseNumberList(text.substr(open + 1, close - open - 1));
        // Has to run before v is indexed, since the list can have any length, even zero.
        auto need = [&](size_t lo, size_t hi) {
            if (v.size() < lo || v.size() > hi)
                throw GeometryError{name + "() with " + std::to_string(v.size()) + " values"};
        };
        Affine m;
        if (name == "matrix") {
            need(6, 6);
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate") {
            need(1, 2);
            m = Affine::Translate(v[0], v.size() > 1 ? v[1] : 0.0);
        } else if (name == "scale") {
            need(1, 2);
            m = Affine::Scale(v[0], v.size() > 1 ? v[1] : v[0]);
        } else if (name == "rotate") {
            // The range 1 to 3 would let two values through, but a centre needs both coordinates,
            // so two are refused first.
            if (v.size() == 2) need(1, 1);
            need(1, 3);
            m = Affine::Rotate(v[0]);
            // Moves the centre to the origin, turns and moves back: rotate(90 10 0) leaves (10,0)
            // in place and sends (11,0) to (10,1).
            if (v.size() == 3)
                m = Affine::Translate(v[1], v[2]) * m * Affine::Translate(-v[1], -v[2]);
        } else if (name == "skewX" || name == "skewY") {
            need(1, 1);
            const double t = std::tan(v[0] * std::numbers::pi / 180.0);
            m = name == "skewX" ? Affine{1, 0, t, 1, 0, 0} : Affine{1, t, 0, 1, 0, 0};
        } else {
            throw GeometryError{"unknown transform \"" + name + "\""};
        }
        // The rightmost entry acts on a point first: translate(10) scale(2) takes x = 3 to 6 and
        // then to 16.
        result = result * m;
        pos = close + 1;
    }
    return result;
}

// Empty or blank text gives an empty list; whether that is acceptable is left to the caller.
std::vector<double> ParseNumberList(std::string_view text) {
    Scanner in(text);
    std::vector<double> out;
    while (!in.AtEnd()) {
        if (!in.NumberNext()) in.Fail("a number");
        out.push_back(in.Number());
    }
    return out;
}

}  // namespace Svg
