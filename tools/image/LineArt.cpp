#include "tools/image/LineArt.h"

#include <potracelib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Photo {

namespace {

// Pixels visited between two looks at the budget.
constexpr int kCheckEvery = 1 << 14;

// Labels the components of pixels equal to `value`; calls `visit(pixels, touchesBorder)`.
// Stops, leaving the rest unvisited, once the budget is spent.
template <typename Visit>
void Components(const Ink& ink, bool value, bool eight, const Svg::Budget& budget, Visit visit) {
    const int w = ink.width, h = ink.height;
    std::vector<uint8_t> seen(ink.dark.size(), 0);
    std::vector<int> stack, members;
    int sinceCheck = 0;
    for (int start = 0; start < w * h; ++start) {
        if (++sinceCheck >= kCheckEvery) {
            sinceCheck = 0;
            if (budget.Spent()) return;
        }
        if (seen[start] || ink.dark[start] != value) continue;
        members.clear();
        stack.assign(1, start);
        seen[start] = 1;
        bool border = false;
        while (!stack.empty()) {
            // One component may be the whole page of paper.
            if (++sinceCheck >= kCheckEvery) {
                sinceCheck = 0;
                if (budget.Spent()) return;
            }
            const int p = stack.back();
            stack.pop_back();
            members.push_back(p);
            const int x = p % w, y = p / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) border = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int q = ny * w + nx;
                    if (seen[q] || ink.dark[q] != value) continue;
                    seen[q] = 1;
                    stack.push_back(q);
                }
        }
        visit(members, border);
    }
}

struct BitmapFree {
    void operator()(potrace_bitmap_t* b) const {
        if (b) delete[] b->map;
        delete b;
    }
};

Svg::SubPath ToSubPath(const potrace_curve_t& curve) {
    Svg::SubPath sub;
    sub.closed = true;
    const potrace_dpoint_t start = curve.c[curve.n - 1][2];
    sub.points.push_back({start.x, start.y});
    Svg::Point at{start.x, start.y};
    for (int i = 0; i < curve.n; ++i) {
        const potrace_dpoint_t* c = curve.c[i];
        const Svg::Point end{c[2].x, c[2].y};
        if (curve.tag[i] == POTRACE_CORNER) {
            // Two straight lines through the corner, as exact cubics.
            const Svg::Point corner{c[1].x, c[1].y};
            for (const Svg::Point to : {corner, end}) {
                sub.points.push_back(at + (to - at) * (1.0 / 3));
                sub.points.push_back(at + (to - at) * (2.0 / 3));
                sub.points.push_back(to);
                at = to;
            }
        } else {
            sub.points.push_back({c[0].x, c[0].y});
            sub.points.push_back({c[1].x, c[1].y});
            sub.points.push_back(end);
            at = end;
        }
    }
    return sub;
}

}  // namespace

Ink Threshold(const Grey& grey, const Svg::Budget& budget) {
    const int w = grey.width, h = grey.height;
    Ink ink{w, h, std::vector<bool>(static_cast<size_t>(w) * h, false)};
    // Integral image: the window mean at any size costs four reads.
    std::vector<uint64_t> sum(static_cast<size_t>(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        if (budget.Spent()) return ink;
        uint64_t row = 0;
        for (int x = 0; x < w; ++x) {
            row += grey.At(x, y);
            sum[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
                sum[static_cast<size_t>(y) * (w + 1) + x + 1] + row;
        }
    }
    const int r = std::max(4, std::max(w, h) / 24);
    // Ink wider than the window darkens its own mean: whatever is far darker than the paper
    // is ink too, so a thick stroke or a filled shape stays whole. The paper is the bright
    // end of the picture; even its dim corners stay well above a third of it.
    std::vector<size_t> histogram(256, 0);
    for (const uint8_t v : grey.pixels) ++histogram[v];
    size_t seen = 0;
    int paper = 255;
    while (paper > 0 && (seen += histogram[static_cast<size_t>(paper)]) < grey.pixels.size() / 10)
        --paper;
    const double farDarker = paper * 0.35;
    for (int y = 0; y < h; ++y) {
        if (budget.Spent()) return ink;
        const int y0 = std::max(0, y - r), y1 = std::min(h, y + r + 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - r), x1 = std::min(w, x + r + 1);
            const uint64_t s = sum[static_cast<size_t>(y1) * (w + 1) + x1] -
                               sum[static_cast<size_t>(y0) * (w + 1) + x1] -
                               sum[static_cast<size_t>(y1) * (w + 1) + x0] +
                               sum[static_cast<size_t>(y0) * (w + 1) + x0];
            const double mean = static_cast<double>(s) / ((x1 - x0) * (y1 - y0));
            // Noise on blank paper stays within a few levels of the mean; ink is well below.
            const double v = grey.At(x, y);
            ink.dark[static_cast<size_t>(y) * w + x] =
                v < mean - std::max(mean * 0.2, 16.0) || v < farDarker;
        }
    }
    return ink;
}

int RemoveSpecks(Ink& ink, int minArea, const Svg::Budget& budget) {
    int removed = 0;
    Components(ink, true, true, budget, [&](const std::vector<int>& members, bool) {
        if (static_cast<int>(members.size()) >= minArea) return;
        for (const int p : members) ink.dark[p] = false;
        ++removed;
    });
    return removed;
}

int MergeSmallRegions(Ink& ink, int minArea, const Svg::Budget& budget) {
    int left = 0;
    // Paper is 4-connected where ink is 8-connected: a diagonal ink step closes a line.
    Components(ink, false, false, budget, [&](const std::vector<int>& members, bool border) {
        if (border) return;
        if (static_cast<int>(members.size()) < minArea) {
            for (const int p : members) ink.dark[p] = true;
            return;
        }
        ++left;
    });
    return left;
}

Traced TraceLineArt(const Grey& grey, const TraceSettings& settings, const Svg::Budget& budget) {
    Traced out;
    auto refuse = [&out](Svg::Reason reason, std::string why,
                         std::map<std::string, std::string> values = {}) {
        out.error = std::move(why);
        out.refusal = {reason, std::move(values)};
        return out;
    };
    // A spent budget leaves the work half done: the picture is refused, whatever it holds.
    auto spent = [&] {
        if (!budget.Spent()) return false;
        if (budget.Cancelled())
            refuse(Svg::Reason::Cancelled, "the import was cancelled");
        else
            refuse(
                Svg::Reason::TooSlow,
                "tracing took longer than " + std::to_string(std::lround(budget.Seconds())) + " s",
                {{"SECONDS", std::to_string(std::lround(budget.Seconds()))}});
        return true;
    };
    const double s = std::clamp(settings.simplify, 0.0, 1.0);
    const double pixels = static_cast<double>(grey.width) * grey.height;
    Ink ink = Threshold(grey, budget);
    if (spent()) return out;
    RemoveSpecks(ink, std::max(4, static_cast<int>(pixels * (0.00002 + 0.0002 * s))), budget);
    if (spent()) return out;
    const int regions = MergeSmallRegions(
        ink, std::max(16, static_cast<int>(pixels * (0.0005 + 0.004 * s))), budget);
    if (spent()) return out;
    if (regions == 0) return refuse(Svg::Reason::NoClosedRegions, "no closed regions found");
    if (regions > kMaxRegions)
        return refuse(Svg::Reason::TooManyRegions,
                      "too many tiny regions (" + std::to_string(regions) + "): try --simplify",
                      {{"COUNT", std::to_string(regions)}});

    // potrace's bitmap: rows of machine words, the leftmost pixel in the top bit.
    const int bits = 8 * sizeof(potrace_word);
    const int dy = (grey.width + bits - 1) / bits;
    std::unique_ptr<potrace_bitmap_t, BitmapFree> bitmap(new potrace_bitmap_t{});
    bitmap->w = grey.width;
    bitmap->h = grey.height;
    bitmap->dy = dy;
    bitmap->map = new potrace_word[static_cast<size_t>(dy) * grey.height]();
    long long darkPixels = 0, edgePixels = 0;
    for (int y = 0; y < grey.height; ++y) {
        if (spent()) return out;
        for (int x = 0; x < grey.width; ++x) {
            if (!ink.At(x, y)) continue;
            ++darkPixels;
            if (x == 0 || y == 0 || x == grey.width - 1 || y == grey.height - 1 ||
                !ink.At(x - 1, y) || !ink.At(x + 1, y) || !ink.At(x, y - 1) || !ink.At(x, y + 1))
                ++edgePixels;
            bitmap->map[static_cast<size_t>(y) * dy + x / bits] |= potrace_word{1}
                                                                   << (bits - 1 - x % bits);
        }
    }
    // The tracer cannot be stopped: what it is given is bounded instead, so its time is.
    if (edgePixels > kMaxInkEdges)
        return refuse(Svg::Reason::TooBusy, "the ink has too much edge to trace (" +
                                                std::to_string(edgePixels) + " pixels; at most " +
                                                std::to_string(kMaxInkEdges) + "): try --simplify");

    std::unique_ptr<potrace_param_t, decltype(&potrace_param_free)> param(potrace_param_default(),
                                                                          &potrace_param_free);
    if (!param) return refuse(Svg::Reason::TracerFailed, "the tracer could not start");
    param->turdsize = static_cast<int>(2 + 30 * s);
    param->alphamax = 1.0 + 0.3 * s;
    param->opticurve = 1;
    param->opttolerance = 0.2 + 0.8 * s;
    std::unique_ptr<potrace_state_t, decltype(&potrace_state_free)> state(
        potrace_trace(param.get(), bitmap.get()), &potrace_state_free);
    if (!state || state->status != POTRACE_STATUS_OK)
        return refuse(Svg::Reason::TracerFailed, "the tracer failed on this picture");
    if (spent()) return out;

    // Each path costs the importer a mask pass: a page of scattered marks is refused here,
    // before that time is spent, where a level could not hold its shapes anyway.
    int paths = 0;
    for (const potrace_path_t* p = state->plist; p; p = p->next) ++paths;
    if (paths > kMaxPaths)
        return refuse(Svg::Reason::TooManyMarks,
                      "too many separate marks (" + std::to_string(paths) + "): try --simplify",
                      {{"COUNT", std::to_string(paths)}});

    // The line's width, from its area over half its edge length.
    const double lineWidth = std::max(1.0, 2.0 * darkPixels / std::max<long long>(1, edgePixels));
    Svg::Document& doc = out.document;
    doc.viewWidth = grey.width;
    doc.viewHeight = grey.height;
    int order = 0, region = 0;
    // Pastel paints: the importer offers colours near each region's own. It paints touching
    // regions of one colour as one, and thin lines leave neighbours touching on its grid: as
    // many paints as a level holds layers keeps the regions of a picture that fits apart.
    static const Svg::Rgb kPaints[] = {{244, 180, 170}, {170, 210, 244}, {190, 232, 170},
                                       {246, 222, 150}, {214, 186, 240}, {160, 228, 220},
                                       {250, 200, 222}, {200, 200, 150}, {150, 190, 230},
                                       {236, 170, 120}, {180, 160, 210}, {140, 210, 170}};
    for (const potrace_path_t* p = state->plist; p; p = p->next) {
        // Each edge of the ink is a line for the pen.
        Svg::Shape line;
        line.subpaths.push_back(ToSubPath(p->curve));
        line.stroke = Svg::Rgb{0, 0, 0};
        // Each edge stroked the ink's full width: the two edges of a line cover it whole.
        line.strokeWidth = lineWidth;
        line.cap = Svg::LineCap::Round;
        line.role = Svg::Role::Line;
        line.element = "ink edge " + std::to_string(order + 1);
        if (p->sign == '-') {
            // Paper enclosed by ink: a region, less the ink inside it.
            Svg::Shape fill;
            fill.subpaths.push_back(ToSubPath(p->curve));
            for (const potrace_path_t* c = p->childlist; c; c = c->sibling)
                fill.subpaths.push_back(ToSubPath(c->curve));
            fill.fill = kPaints[region % std::size(kPaints)];
            fill.fillRule = Svg::FillRule::EvenOdd;
            fill.role = Svg::Role::Color;
            fill.order = order++;
            fill.element = "region " + std::to_string(++region);
            doc.shapes.push_back(std::move(fill));
        }
        line.order = order++;
        doc.shapes.push_back(std::move(line));
    }
    out.regions = region;
    if (region == 0) return refuse(Svg::Reason::NoClosedRegions, "no closed regions found");
    return out;
}

}  // namespace Photo
