// How a picture becomes a level, in order:
//   1. scale: the drawn extent maps onto the level size, centred, y up;
//   2. sort shapes: black strokes give outline paths; everything painted becomes a region
//      on a coverage grid (line-work black fills are "solid" regions);
//   3. hide: walking regions from the last painted, each loses what later ones cover; the
//      too small and the mostly hidden are reported and dropped;
//   4. group: touching regions of one colour become one fill layer, all white regions one
//      auto-draw layer, at most maxFillLayers;
//   5. hatch: each layer's cells get rows of dots on a shared lattice; solid shapes get
//      inset outlines and tighter rows; thin coloured lines get dots along their middle;
//   6. outline: the black strokes less what colour laid over the line work covers, so
//      every traced dot shows in the finished picture, chained in the pen's order;
//   7. assemble: layers from top to bottom and one colour set per fill layer.
#include "tools/svg/PictureImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <random>

#include "level/data/Region.h"
#include "level/path/PathBase.h"
#include "tools/svg/Coverage.h"
#include "tools/svg/Hatch.h"
#include "tools/svg/Inset.h"
#include "tools/svg/Palette.h"

namespace Svg {

namespace {

using PathCreator::PathBase;

// A hatch line ends a little past its last lattice point, so the sampler's float walk
// always reaches that point.
constexpr double kLineSlack = 0.01;

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

struct Region {
    Rgb colour;
    Mask own;
    Mask visible;
    int order = 0;
    std::string element;
    bool dropped = false;
    bool solid = false;            // a solid black shape of the line work
    bool thinLine = false;         // a coloured stroke too thin to hatch: dots run along it
    bool aboveLines = false;       // painted over the black strokes it lies on
    std::vector<SubPath> outline;  // a solid's or thin line's subpaths, world units
    int pictureShape = -1;         // its shape in the level's vector picture
};

Region NewRegion(Rgb colour, const Mask& blank, int order, std::string element) {
    return Region{colour, blank, blank, order, std::move(element), false, false,
                  false,  false, {},    -1};
}

PathBase MakePath(const std::vector<Point>& points, bool closed, bool fill, bool autoDraw) {
    PathBase::Points out;
    out.reserve(points.size());
    for (const Point& p : points) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    PathBase path(std::move(out));
    path.isClosed = closed;
    path.fillColor = fill;
    path.autoDraw = autoDraw;
    return path;
}

// A straight hatch line as a cubic segment with its controls at thirds.
PathBase HatchPath(const std::vector<Point>& line, bool fill, bool autoDraw) {
    if (line.size() < 2) return MakePath(line, false, fill, autoDraw);
    const Point a = line.front();
    const Point dir = (line.back() - a) * (1.0 / Distance(line.back(), a));
    const Point b = line.back() + dir * kLineSlack;
    return MakePath({a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b}, false, fill,
                    autoDraw);
}

// A polyline as a path of straight cubic segments.
PathBase PolylinePath(const Polyline& line, bool autoDraw) {
    std::vector<Point> points{line.points.front()};
    const size_t n = line.points.size();
    for (size_t k = 1; k < n + (line.closed ? 1 : 0); ++k) {
        const Point a = line.points[k - 1], b = line.points[k % n];
        points.insert(points.end(), {a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b});
    }
    if (line.closed) points.pop_back();
    return MakePath(points, line.closed, false, autoDraw);
}

// The outline path of one subpath: closed subpaths drop their repeated start point.
PathBase OutlinePath(const SubPath& sub, bool autoDraw) {
    std::vector<Point> points = sub.points;
    const bool closed = sub.closed && sub.NumSegments() >= 1;
    if (closed) points.pop_back();
    return MakePath(points, closed, false, autoDraw);
}

// Orders outline paths so the pen goes on from where it stopped: each next path is the one
// whose start (or, reversed, whose end) lies nearest, beginning with the first drawn.
// A spent budget leaves the rest out: the caller refuses the picture then.
std::vector<PathBase> ChainPaths(std::vector<PathBase> paths, const Budget& budget) {
    std::vector<PathBase> out;
    std::vector<bool> used(paths.size(), false);
    Engine::Vec2 at{};
    auto distance = [](Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (size_t step = 0; step < paths.size(); ++step) {
        if (budget.Spent()) break;
        size_t best = 0;
        bool reverse = false;
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 0; i < paths.size(); ++i) {
            if (used[i]) continue;
            const auto& p = paths[i].PointList();
            const float toStart = step == 0 ? 0.0f : distance(at, p.front());
            if (toStart < nearest) nearest = toStart, best = i, reverse = false;
            if (step > 0 && !paths[i].isClosed && distance(at, p.back()) < nearest)
                nearest = distance(at, p.back()), best = i, reverse = true;
            if (step == 0) break;
        }
        used[best] = true;
        PathBase& chosen = paths[best];
        if (reverse) std::reverse(chosen.PointList().begin(), chosen.PointList().end());
        at = chosen.isClosed ? chosen.PointList().front() : chosen.PointList().back();
        out.push_back(std::move(chosen));
    }
    return out;
}

// Splits a path's first segment at t, keeping the part after it.
void CutStart(PathBase& path, float t) {
    auto& p = path.PointList();
    const auto lerp = [](Engine::Vec2 a, Engine::Vec2 b, float u) {
        return Engine::Vec2{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
    };
    const Engine::Vec2 ab = lerp(p[0], p[1], t), bc = lerp(p[1], p[2], t), cd = lerp(p[2], p[3], t);
    const Engine::Vec2 abc = lerp(ab, bc, t), bcd = lerp(bc, cd, t);
    p[0] = lerp(abc, bcd, t);
    p[1] = bcd;
    p[2] = cd;
}

// Where an open path begins or ends on another path's dots, its own first dot (a guide dot)
// would stand beside one of theirs: that end is cut back until its first dot keeps at
// least half a spacing from every other path's dots. Paths are done in order, so of two
// paths meeting end to end only the later one gives way.
void TrimMeetingEnds(std::vector<PathBase>& paths, float spacing, const Budget& budget) {
    std::vector<std::vector<Engine::Vec2>> dots(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        paths[i].CalculateEvenlySpacedPoints(spacing, 1.0f, dots[i], nullptr);
    const float near = spacing / 2;
    auto crowded = [&](size_t self, Engine::Vec2 at) {
        for (size_t k = 0; k < paths.size(); ++k)
            if (k != self)
                for (const Engine::Vec2& d : dots[k])
                    if (std::hypot(d.x - at.x, d.y - at.y) < near) return true;
        return false;
    };
    for (size_t i = 0; i < paths.size(); ++i) {
        if (budget.Spent()) return;
        PathBase& path = paths[i];
        if (path.isClosed || path.NumSegments() < 1) continue;
        for (int end = 0; end < 2; ++end) {
            auto& points = path.PointList();
            if (end == 1) std::reverse(points.begin(), points.end());
            // Each cut takes about half a spacing off the first segment, never all of it.
            for (int step = 0; step < 8 && crowded(i, points.front()); ++step) {
                const float length =
                    std::hypot(points[3].x - points[0].x, points[3].y - points[0].y);
                if (length < spacing * 1.5f) break;
                CutStart(path, near / length);
            }
            if (end == 1) std::reverse(points.begin(), points.end());
        }
        dots[i].clear();
        path.CalculateEvenlySpacedPoints(spacing, 1.0f, dots[i], nullptr);
    }
}

// The parts of the line work that colour laid over it leaves to be seen. Such colour is
// drawn above the outline, so a traced dot under it would vanish from the finished picture:
// each path keeps the runs of its dots that lie outside `over`, each run a path of its own
// through those dots; a path that shows whole stays as it is.
// `hidden` gets, for each path, the number of its dots left out.
std::vector<PathBase> VisibleOutline(std::vector<PathBase> paths, const Mask& over, double spacing,
                                     std::vector<int>& hidden, const Budget& budget) {
    std::vector<PathBase> out;
    hidden.assign(paths.size(), 0);
    for (size_t p = 0; p < paths.size(); ++p) {
        if (budget.Spent()) break;
        PathBase& path = paths[p];
        std::vector<Engine::Vec2> dots;
        path.CalculateEvenlySpacedPoints(static_cast<float>(spacing), 1.0f, dots, nullptr);
        std::vector<bool> shows(dots.size());
        size_t shown = 0;
        for (size_t k = 0; k < dots.size(); ++k) {
            shows[k] = !over.Covers({dots[k].x, dots[k].y});
            if (shows[k]) ++shown;
        }
        hidden[p] = static_cast<int>(dots.size() - shown);
        if (shown == dots.size()) {
            out.push_back(std::move(path));
            continue;
        }
        if (shown == 0) continue;
        // A loop's run through its first dot goes on from its last.
        size_t first = 0;
        if (path.isClosed)
            while (shows[first]) ++first;
        std::vector<Point> run;
        auto flush = [&] {
            if (run.size() == 1)
                out.push_back(MakePath(run, false, false, false));
            else if (run.size() > 1)
                out.push_back(PolylinePath(Polyline{run, false}, false));
            run.clear();
        };
        for (size_t step = 0; step < dots.size(); ++step) {
            const size_t k = (first + step) % dots.size();
            if (shows[k])
                run.push_back({dots[k].x, dots[k].y});
            else
                flush();
        }
        flush();
    }
    return out;
}

struct Bounds {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    void Add(Point p, double pad) {
        minX = std::min(minX, p.x - pad), maxX = std::max(maxX, p.x + pad);
        minY = std::min(minY, p.y - pad), maxY = std::max(maxY, p.y + pad);
    }
    bool Empty() const { return minX > maxX; }
};

// The set cells of `m` as a coverage image cropped to their bounds; none when empty.
std::shared_ptr<const Engine::RegionMask> RegionOf(const Mask& m, double half) {
    int i0 = m.Size(), j0 = m.Size(), i1 = -1, j1 = -1;
    for (int j = 0; j < m.Size(); ++j)
        for (int i = 0; i < m.Size(); ++i)
            if (m.At(i, j))
                i0 = std::min(i0, i), i1 = std::max(i1, i), j0 = std::min(j0, j),
                j1 = std::max(j1, j);
    if (i1 < 0) return nullptr;
    auto region = std::make_shared<Engine::RegionMask>();
    region->cell = static_cast<float>(m.Cell());
    region->origin = {static_cast<float>(-half + i0 * m.Cell()),
                      static_cast<float>(-half + j0 * m.Cell())};
    region->width = i1 - i0 + 1;
    region->height = j1 - j0 + 1;
    region->alpha.assign(static_cast<size_t>(region->width) * static_cast<size_t>(region->height),
                         0);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (m.At(i, j))
                region->alpha[static_cast<size_t>(j - j0) * static_cast<size_t>(region->width) +
                              static_cast<size_t>(i - i0)] = 255;
    return region;
}

// One shape of the vector picture from world subpaths.
Data::VectorPicture::Shape PictureShape(const std::vector<SubPath>& subs, Rgb colour, bool stroke,
                                        double width, FillRule rule) {
    Data::VectorPicture::Shape shape;
    shape.stroke = stroke;
    shape.width = static_cast<float>(width);
    shape.rule = rule == FillRule::EvenOdd ? Data::VectorPicture::Rule::EvenOdd
                                           : Data::VectorPicture::Rule::NonZero;
    shape.colour = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f};
    for (const SubPath& sub : subs) {
        if (sub.points.empty()) continue;
        Data::VectorPicture::Contour& c = shape.contours.emplace_back();
        c.closed = sub.closed;
        for (const Point& p : sub.points)
            c.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    return shape;
}

int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i)
        i = parent[static_cast<size_t>(i)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
}

// A fill layer in the making.
struct Layer {
    Rgb colour;
    std::vector<PathBase> paths;
    std::shared_ptr<const Engine::RegionMask> region;
    std::vector<int> pictureShapes;    // the picture's shapes painted in the layer's colour
    std::shared_ptr<const Mask> area;  // what it paints
};

// What the stages hand on, one to the next.
struct Work {
    Work(const ImportSettings& s, ImportResult& r, const Placement& place, const Budget& b)
        : settings(s),
          result(r),
          budget(b),
          scale(place.scale),
          toWorld(place.toWorld),
          half(s.size / 2 + 0.5),
          blank(half, s.cell),
          drawn(blank),
          strokes(blank),
          painted(blank),
          overLines(blank) {}

    const ImportSettings& settings;
    ImportResult& result;
    const Budget& budget;
    double scale;
    Affine toWorld;
    double half;
    std::shared_ptr<Data::VectorPicture> picture = std::make_shared<Data::VectorPicture>();
    Mask blank;
    Mask drawn;    // everything the picture paints, strokes with a little margin
    Mask strokes;  // the black strokes met so far in paint order
    Mask painted;  // what the picture paints, exactly
    std::vector<PathBase> outlinePaths;
    std::vector<std::string> outlineElements;  // where each outline path comes from
    std::vector<PathBase> solidPaths;
    std::vector<Region> regions;
    std::vector<int> parent;  // regions painted as one layer share a root
    // Index 0 is for colour laid over the line work, 1 for the rest.
    std::vector<Layer> fills[2];
    Layer white[2] = {{{255, 255, 255}, {}, {}, {}, {}}, {{255, 255, 255}, {}, {}, {}, {}}};
    Mask overLines;  // what the layers drawn above the outline paint

    void Warn(const std::string& where, const std::string& what) {
        result.warnings.push_back(where + ": " + what);
    }
    bool Fail(Reason reason, std::string why, std::map<std::string, std::string> values = {}) {
        if (result.errors.empty()) result.refusal = {reason, std::move(values)};
        result.errors.push_back(std::move(why));
        return false;
    }
    // True, with the reason given, once the budget is spent: the stage stops where it is.
    bool Spent() {
        if (!budget.Spent()) return false;
        if (budget.Cancelled())
            Fail(Reason::Cancelled, "the import was cancelled");
        else
            Fail(Reason::TooSlow,
                 "the import took longer than " + std::to_string(std::lround(budget.Seconds())) +
                     " s",
                 {{"SECONDS", std::to_string(std::lround(budget.Seconds()))}});
        return true;
    }
};

// Stage 2: every shape into the picture, black strokes into outline paths, everything
// painted into regions. False when there is nothing to trace.
bool SortShapes(const Document& document, Work& w) {
    const ImportSettings& settings = w.settings;
    for (const Shape& source : document.shapes) {
        if (w.Spent()) return false;
        std::vector<SubPath> subs = source.subpaths;
        for (SubPath& sub : subs) sub.Transform(w.toWorld);
        const double width = source.strokeWidth * w.scale;
        // The picture paints each element's fill, then its stroke, as the artwork does.
        int fillShape = -1, strokeShape = -1;
        if (source.fill) {
            fillShape = static_cast<int>(w.picture->shapes.size());
            w.picture->shapes.push_back(
                PictureShape(subs, *source.fill, false, 0.0, source.fillRule));
        }
        if (source.stroke) {
            strokeShape = static_cast<int>(w.picture->shapes.size());
            w.picture->shapes.push_back(
                PictureShape(subs, *source.stroke, true, width, FillRule::NonZero));
            w.picture->shapes.back().cap =
                source.cap == LineCap::Butt     ? Data::VectorPicture::Cap::Butt
                : source.cap == LineCap::Square ? Data::VectorPicture::Cap::Square
                                                : Data::VectorPicture::Cap::Round;
        }
        if (source.stroke && source.stroke->IsBlack()) {
            w.drawn.Stroke(subs, width + 2 * settings.strokeMargin);
            w.strokes.Stroke(subs, width);
            w.painted.Stroke(subs, width);
            for (const SubPath& sub : subs) {
                const double length = sub.Length();
                if (length < settings.outlineSpacing) {
                    // Too short to space dots on: one dot marks it.
                    const std::vector<Point> flat = sub.Flatten(0.01);
                    w.Warn(source.element, "stroke of length " + Fixed(length) +
                                               " is too short to hold a dot; it becomes one dot");
                    w.outlinePaths.push_back(
                        MakePath({flat[flat.size() / 2]}, false, false, false));
                    w.outlineElements.push_back(source.element);
                    continue;
                }
                w.outlinePaths.push_back(OutlinePath(sub, false));
                w.outlineElements.push_back(source.element);
            }
        }
        if (source.fill) {
            Region r = NewRegion(*source.fill, w.blank, source.order, source.element);
            r.pictureShape = fillShape;
            r.own.Fill(subs, source.fillRule);
            if (source.fill->IsBlack() && source.role == Role::Line) {
                r.solid = true;
                r.outline = subs;
            }
            w.drawn.Or(r.own);
            w.painted.Or(r.own);
            w.regions.push_back(std::move(r));
        }
        if (source.stroke && !source.stroke->IsBlack()) {
            Region r =
                NewRegion(*source.stroke, w.blank, source.order, source.element + " (stroke)");
            r.pictureShape = strokeShape;
            r.own.Stroke(subs, width);
            // A stroke edging a fill of its own colour widens that fill; a thin one standing
            // alone is painted along its centre line.
            r.thinLine = width < 2 * settings.fillSpacing &&
                         !(source.fill && *source.fill == *source.stroke);
            if (r.thinLine) r.outline = subs;
            // Mostly on top of earlier black strokes: colour laid over the line work.
            Mask onStrokes = r.own;
            onStrokes.And(w.strokes);
            r.aboveLines = onStrokes.Count() > r.own.Count() * 0.3;
            w.drawn.Or(r.own);
            w.painted.Or(r.own);
            w.regions.push_back(std::move(r));
        }
    }
    if (w.outlinePaths.empty())
        return w.Fail(Reason::NoOutline, "the picture has no black outline strokes to trace");
    w.result.painted = RegionOf(w.painted, w.half);
    return true;
}

// Stage 3: later regions hide earlier ones; solid black shapes become auto-drawn paths.
// False when the budget ran out.
bool HideRegions(Work& w) {
    const ImportSettings& settings = w.settings;
    Mask above = w.blank;
    for (auto it = w.regions.rbegin(); it != w.regions.rend(); ++it) {
        if (w.Spent()) return false;
        Region& r = *it;
        const double area = r.own.Area();
        if (r.solid) {
            r.visible = r.own;
            r.visible.AndNot(above);
            above.Or(r.own);
            // A solid shape is drawn whole or not at all.
            if (r.visible.Area() < area * 0.5) {
                w.Warn(r.element, "solid shape is hidden mostly by later regions (" +
                                      Fixed(100.0 * r.visible.Area() / std::max(area, 1e-9)) +
                                      "% shows)");
                r.dropped = true;
                continue;
            }
            // Dots keep inside the shape: its outlines move in by a dot radius, the rest is
            // hatched at the outline spacing.
            for (const Polyline& line :
                 InsetOutlines(r.outline, r.own, settings.solidInset, settings.outlineSpacing / 2))
                w.solidPaths.push_back(PolylinePath(line, true));
            const int erode =
                static_cast<int>(std::lround(settings.solidInset * 1.5 / settings.cell));
            for (const auto& line : HatchLines(r.own.Eroded(erode), settings.outlineSpacing, 0.0))
                w.solidPaths.push_back(HatchPath(line, false, true));
            r.dropped = true;  // done: not a colour region
            continue;
        }
        if (area < settings.minRegionArea) {
            w.Warn(r.element, "region of area " + Fixed(area) + " is too small to be painted");
            r.dropped = true;
            continue;
        }
        r.visible = r.own;
        r.visible.AndNot(above);
        above.Or(r.own);
        if (r.visible.Area() < area * settings.minVisibleShare) {
            w.Warn(r.element, "region is hidden almost entirely by later ones (" +
                                  Fixed(100.0 * r.visible.Area() / area) + "% shows)");
            r.dropped = true;
        }
    }
    std::erase_if(w.regions, [](const Region& r) { return r.dropped; });
    return true;
}

// A band of colour thinner than a fill dot (a shading stripe, a highlight) is too thin to
// see while painting: it joins the layer it borders most, which paints it too.
bool JoinThinBands(Work& w) {
    const int n = static_cast<int>(w.regions.size());
    std::vector<int> roots;
    std::vector<Mask> covered;
    for (int i = 0; i < n; ++i) {
        const int root = Find(w.parent, i);
        if (w.regions[static_cast<size_t>(root)].colour.IsWhite()) continue;
        auto at = std::find(roots.begin(), roots.end(), root);
        if (at == roots.end()) {
            roots.push_back(root);
            covered.push_back(w.blank);
            at = roots.end() - 1;
        }
        covered[static_cast<size_t>(at - roots.begin())].Or(
            w.regions[static_cast<size_t>(i)].visible);
    }
    // What shows of a band is what the black line work leaves uncovered. It is thin when a
    // whole fill dot fits in under half of it: most of it lies nearer its edge than a dot's
    // radius, so its dots read as a stripe of its neighbours'.
    constexpr double kThinShare = 0.5;
    std::vector<bool> thin(roots.size());
    for (size_t k = 0; k < roots.size(); ++k) {
        if (w.Spent()) return false;
        Mask seen = covered[k];
        seen.AndNot(w.strokes);
        thin[k] = seen.Holding(w.settings.fillDotRadius).Area() < seen.Area() * kThinShare;
    }
    for (size_t k = 0; k < roots.size(); ++k) {
        if (!thin[k]) continue;
        if (w.Spent()) return false;
        const Region& band = w.regions[static_cast<size_t>(roots[k])];
        const Mask grownBand = covered[k].Dilated(2);
        int best = -1, bestShared = 0;
        for (size_t o = 0; o < roots.size(); ++o) {
            if (w.Spent()) return false;
            if (o == k || thin[o] ||
                w.regions[static_cast<size_t>(roots[o])].aboveLines != band.aboveLines)
                continue;
            Mask shared = grownBand;
            shared.And(covered[o]);
            if (const int count = shared.Count(); count > bestShared)
                bestShared = count, best = static_cast<int>(o);
        }
        if (best < 0) continue;
        const Region& into = w.regions[static_cast<size_t>(roots[static_cast<size_t>(best)])];
        w.Warn(band.element, "band of colour " + band.colour.Hex() +
                                 " is thinner than a fill dot; it is painted with the " +
                                 into.colour.Hex() + " region beside it");
        w.parent[static_cast<size_t>(roots[k])] = roots[static_cast<size_t>(best)];
    }
    return true;
}

// Stage 4: touching regions of one colour paint as one layer; all white regions form one
// layer. False when more colours are left than a level holds.
bool GroupRegions(Work& w) {
    const int n = static_cast<int>(w.regions.size());
    const auto& regions = w.regions;
    w.parent.resize(static_cast<size_t>(n));
    std::iota(w.parent.begin(), w.parent.end(), 0);
    auto unite = [&](int a, int b) {
        a = Find(w.parent, a), b = Find(w.parent, b);
        if (a != b) w.parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    };
    std::vector<Mask> grown;
    for (const Region& r : regions) {
        if (w.Spent()) return false;
        grown.push_back(r.visible.Dilated(1));
    }
    for (int i = 0; i < n; ++i) {
        if (w.Spent()) return false;
        for (int j = i + 1; j < n; ++j) {
            const Region &a = regions[static_cast<size_t>(i)], &b = regions[static_cast<size_t>(j)];
            if (!(a.colour == b.colour) || a.aboveLines != b.aboveLines) continue;
            if (a.colour.IsWhite() || grown[static_cast<size_t>(i)].Intersects(b.visible))
                unite(i, j);
        }
    }
    auto colourGroups = [&] {
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (Find(w.parent, i) == i && !regions[static_cast<size_t>(i)].colour.IsWhite())
                ++count;
        return count;
    };
    const int maxLayers = w.settings.maxFillLayers;
    if (colourGroups() > maxLayers)
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (regions[static_cast<size_t>(i)].colour ==
                        regions[static_cast<size_t>(j)].colour &&
                    regions[static_cast<size_t>(i)].aboveLines ==
                        regions[static_cast<size_t>(j)].aboveLines)
                    unite(i, j);
    if (const int groups = colourGroups(); groups > maxLayers)
        return w.Fail(Reason::TooManyColours,
                      "the picture has " + std::to_string(groups) +
                          " colours to paint; a level holds at most " + std::to_string(maxLayers),
                      {{"COUNT", std::to_string(groups)}, {"MAX", std::to_string(maxLayers)}});
    if (w.settings.joinThinBands) return JoinThinBands(w);
    return true;
}

// Stage 5: each layer's cells get rows of dots on a shared lattice; thin coloured lines
// get dots along their middle. False when the budget ran out.
bool HatchLayers(Work& w) {
    const ImportSettings& settings = w.settings;
    const int n = static_cast<int>(w.regions.size());
    // A fill dot may overlap other regions and the strokes, never the paper around them.
    const Mask holdsFillDot = w.drawn.Holding(settings.fillDotRadius);
    for (int root = 0; root < n; ++root) {
        if (Find(w.parent, root) != root) continue;
        if (w.Spent()) return false;
        const Region& first = w.regions[static_cast<size_t>(root)];
        const bool isWhite = first.colour.IsWhite();
        Layer layer{first.colour, {}, {}, {}, {}};
        Mask shown = w.blank;
        Mask covered = w.blank;  // what the layer's dots may paint: its regions as they show
        int dots = 0;
        // Thin lines joined to a wider region are hatched with it.
        bool onlyLines = true;
        for (int i = 0; i < n; ++i)
            if (Find(w.parent, i) == root && !w.regions[static_cast<size_t>(i)].thinLine)
                onlyLines = false;
        for (int i = 0; i < n; ++i) {
            const Region& r = w.regions[static_cast<size_t>(i)];
            if (Find(w.parent, i) != root) continue;
            covered.Or(r.visible);
            if (r.pictureShape >= 0) layer.pictureShapes.push_back(r.pictureShape);
            if (!onlyLines) {
                shown.Or(r.visible);
                continue;
            }
            for (const SubPath& sub : r.outline) {
                PathBase path = OutlinePath(sub, isWhite);
                path.fillColor = true;
                dots += static_cast<int>(
                    path.CalculateEvenlySpacedPoints(static_cast<float>(settings.fillSpacing), 1.0f)
                        .size());
                layer.paths.push_back(std::move(path));
            }
        }
        Mask inside = shown;
        inside.And(holdsFillDot);
        auto lines0 = HatchLines(inside, settings.fillSpacing, 0.0);
        if (lines0.empty()) lines0 = HatchLines(shown, settings.fillSpacing, 0.0);
        if (lines0.empty())
            lines0 = HatchLines(shown, settings.fillSpacing, settings.fillSpacing / 2);
        if (lines0.empty() && layer.paths.empty()) {
            w.Warn(first.element, "region is too thin to be painted (no fill dot fits)");
            continue;
        }
        for (const auto& line : lines0) layer.paths.push_back(HatchPath(line, true, isWhite));
        layer.region = RegionOf(covered, w.half);
        layer.area = std::make_shared<const Mask>(covered);
        if (first.aboveLines) w.overLines.Or(covered);
        dots += HatchDots(lines0, settings.fillSpacing);
        if (!isWhite) w.result.fillDots += dots;
        const int place = first.aboveLines ? 0 : 1;
        if (isWhite)
            w.white[place] = std::move(layer);
        else
            w.fills[place].push_back(std::move(layer));
    }
    return true;
}

// Stages 6 and 7: the outline is what of the line work shows, in the pen's order; then the
// layers from top to bottom with one colour set per fill layer. False when nothing is left
// to trace or to paint.
bool AssembleLevel(Work& w) {
    const ImportSettings& settings = w.settings;
    // Half a spacing to spare: the runs are sampled again, and their dots move a little.
    const int spare = static_cast<int>(std::lround(settings.outlineSpacing / 2 / settings.cell));
    std::vector<int> hidden;
    std::vector<PathBase> outlinePaths =
        VisibleOutline(std::move(w.outlinePaths), w.overLines.Dilated(spare),
                       settings.outlineSpacing, hidden, w.budget);
    for (size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i] > 0)
            w.Warn(w.outlineElements[i],
                   "stroke has " + std::to_string(hidden[i]) +
                       " dots under colour painted over it; they are not traced");
    if (w.Spent()) return false;
    if (outlinePaths.empty())
        return w.Fail(Reason::OutlineHidden,
                      "every black outline stroke lies under colour painted over it");
    outlinePaths = ChainPaths(std::move(outlinePaths), w.budget);
    if (w.Spent()) return false;
    TrimMeetingEnds(outlinePaths, static_cast<float>(settings.outlineSpacing), w.budget);
    if (w.Spent()) return false;

    Data::LevelDataInfo& level = w.result.level;
    // Where the original colour stands among the offered ones: seeded by the picture, so
    // a re-import writes the same file.
    std::mt19937 random(settings.seed);
    auto addLayer = [&](std::vector<PathBase>& paths,
                        std::shared_ptr<const Engine::RegionMask> region = nullptr) {
        Data::DataInfo& layer = level.dataInfos.emplace_back();
        for (PathBase& p : paths) layer.paths.push_back(std::move(p));
        if (region) layer.region = Data::Region::Of(*region);
    };
    for (const PathBase& p : outlinePaths) {
        std::vector<Engine::Vec2> dots;
        p.CalculateEvenlySpacedPoints(static_cast<float>(settings.outlineSpacing), 1.0f, dots,
                                      nullptr);
        w.result.outlineDots += static_cast<int>(dots.size());
    }
    // The original colours beside each layer, the black line work always among them.
    auto neighbours = [&](const Layer& layer) {
        std::vector<Rgb> out{{0, 0, 0}};
        const Mask beside = layer.area->Dilated(2);
        for (const std::vector<Layer>* list : {&w.fills[0], &w.fills[1]})
            for (const Layer& other : *list)
                if (&other != &layer && beside.Intersects(*other.area)) out.push_back(other.colour);
        for (const Layer& white : w.white)
            if (white.area && beside.Intersects(*white.area)) out.push_back(white.colour);
        return out;
    };
    int fillLayer = 0;
    auto addFills = [&](std::vector<Layer>& layers) {
        for (Layer& layer : layers) {
            const Engine::Color own{layer.colour.r / 255.0f, layer.colour.g / 255.0f,
                                    layer.colour.b / 255.0f, 1.0f};
            for (const int s : layer.pictureShapes) {
                Data::VectorPicture::Shape& shape = w.picture->shapes[static_cast<size_t>(s)];
                shape.fillLayer = fillLayer;
                if (!(shape.colour == own)) shape.base = own;
            }
            ++fillLayer;
            addLayer(layer.paths, layer.region);
            Data::ColorCode code;
            for (const Rgb& c : ColourSet(layer.colour, neighbours(layer), random))
                code.colors.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f});
            level.colorInfo.levelColors.push_back(std::move(code));
        }
    };
    // Layer 0 draws on top: colour over the line work, the line work, then the regions.
    addFills(w.fills[0]);
    if (!w.white[0].paths.empty()) addLayer(w.white[0].paths, w.white[0].region);
    addLayer(outlinePaths);
    if (!w.solidPaths.empty()) addLayer(w.solidPaths);
    addFills(w.fills[1]);
    if (!w.white[1].paths.empty()) addLayer(w.white[1].paths, w.white[1].region);
    if (w.fills[0].empty() && w.fills[1].empty())
        return w.Fail(Reason::NoColourRegion, "the picture has no colour region to paint");
    return true;
}

}  // namespace

std::optional<Placement> PlaceDocument(const Document& document, const ImportSettings& settings) {
    Bounds bounds;
    for (const Shape& shape : document.shapes)
        for (const SubPath& sub : shape.subpaths)
            for (const Point& p : sub.Flatten(0.01))
                bounds.Add(p, shape.stroke ? shape.strokeWidth / 2 : 0.0);
    // A picture of one point has no size to scale.
    if (bounds.Empty() || !(std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY) > 0))
        return std::nullopt;
    Placement place;
    place.scale = settings.size / std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
    place.centre = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2};
    place.toWorld = {place.scale,
                     0,
                     0,
                     -place.scale,
                     -place.centre.x * place.scale,
                     place.centre.y * place.scale};
    place.minX = (bounds.minX - place.centre.x) * place.scale;
    place.maxX = (bounds.maxX - place.centre.x) * place.scale;
    place.minY = (place.centre.y - bounds.maxY) * place.scale;
    place.maxY = (place.centre.y - bounds.minY) * place.scale;
    return place;
}

ImportResult ImportPicture(const Document& document, const ImportSettings& settings,
                           const Budget& budget) {
    ImportResult result;
    // Stage 1: the drawn extent (strokes with their width) to the level size, centred, y up.
    const std::optional<Placement> placement = PlaceDocument(document, settings);
    if (!placement) {
        result.errors.push_back("the picture draws nothing");
        result.refusal.reason = Reason::DrawsNothing;
        return result;
    }
    Work work(settings, result, *placement, budget);
    work.picture->minX = static_cast<float>(placement->minX);
    work.picture->maxX = static_cast<float>(placement->maxX);
    work.picture->minY = static_cast<float>(placement->minY);
    work.picture->maxY = static_cast<float>(placement->maxY);
    if (!SortShapes(document, work)) return result;
    if (!HideRegions(work) || !GroupRegions(work) || !HatchLayers(work) || !AssembleLevel(work))
        return result;
    result.level.picture = std::move(work.picture);
    result.ok = true;
    return result;
}

}  // namespace Svg
