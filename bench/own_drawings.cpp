// The table of the player's own pictures: inputs made here that stand in for what players
// bring (a phone photo of a drawing on paper, crayon strokes, a scanned colouring page, a
// clean SVG icon, an SVG of strokes without fills), each made into a level as the game
// does it, timed against potrace alone tracing the same bitmap.
//
//   own_drawings OUT_DIR   writes the inputs into OUT_DIR and prints the table (markdown)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/PotraceAlone.h"
#include "level/data/LevelFile.h"
#include "platform/render/Png.h"
#include "tests/tools/image/EncodeJpeg.h"
#include "tools/image/Drawing.h"
#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"

namespace {

// Synthesises five drawings, imports each as a level and prints a markdown row with its timing.
// The three bitmap inputs start as line art in page units, are rasterised to a grey page, then
// degraded and encoded to PNG or JPEG bytes; the two SVG inputs are literal text. From there every
// input is a byte string with a name, so main treats them alike, except that only bitmaps are
// decoded again for the potrace comparison. Random effects take fixed seeds, which keeps the
// pictures the same from run to run.
struct Seg {
    double x0, y0, x1, y1;
};
// A circle's outline, not a disc: Distance measures to the circumference, so the inside stays
// paper.
struct Ring {
    double cx, cy, r;
};

// A child's drawing in page units (100 x 75): a house with a door and a window, the sun, a
// tree and the ground.
struct Art {
    std::vector<Seg> segs;
    std::vector<Ring> rings;
    void Box(double x0, double y0, double x1, double y1) {
        segs.insert(segs.end(),
                    {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}});
    }
};

// Y grows downwards, so the roof's tip at 17 lies above its eaves at 35. Shapes meet exactly: the
// crown's lowest point is 43 + 10 = 53, where the trunk starts, and the trunk ends on the ground
// line at 68.
Art House() {
    Art a;
    a.Box(20, 35, 50, 65);
    a.segs.insert(a.segs.end(), {{18, 35, 35, 17}, {35, 17, 52, 35}, {18, 35, 52, 35}});
    a.Box(29, 50, 37, 65);
    a.Box(40, 40, 47, 47);
    a.rings.push_back({76, 17, 8});
    a.rings.push_back({75, 43, 10});
    a.Box(73, 53, 77, 68);
    a.segs.push_back({5, 68, 95, 68});
    return a;
}

// A colouring page: a flower of six petals round a heart, two leaves, a sun in the corner
// and a frame.
Art Flower() {
    Art a;
    a.Box(4, 4, 96, 71);
    a.rings.push_back({50, 28, 7});
    // Petal centres lie 14.5 from the heart's centre, which equals 7 + 7.5, so each petal just
    // touches the heart. Neighbouring centres are also 14.5 apart, less than two radii (15), so
    // the petals overlap slightly and close the ring.
    for (int k = 0; k < 6; ++k) {
        const double t = k * 3.14159265 / 3;
        a.rings.push_back({50 + 14.5 * std::cos(t), 28 + 14.5 * std::sin(t), 7.5});
    }
    a.segs.push_back({50, 43, 50, 71});
    a.rings.push_back({40, 58, 7});
    a.rings.push_back({60, 56, 7});
    a.rings.push_back({84, 16, 7});
    return a;
}

// Distance from a point to the nearest stroke's centre line, in page units. The wobble is added at
// the end, so a negative value thickens the stroke there and a positive one thins it.
double Distance(const Art& art, double x, double y, double wobble) {
    double d = 1e9;
    for (const Seg& s : art.segs) {
        const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
        // Projects the point on the segment and clamps to its ends, which gives strokes round
        // caps. For the ground line (5,68)-(95,68) and point (50,70), t is 45 * 90 / 8100 = 0.5
        // and the distance is 2. A segment's ends must differ, as its squared length is the
        // divisor.
        const double t =
            std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        d = std::min(d, std::hypot(x - s.x0 - t * dx, y - s.y0 - t * dy));
    }
    for (const Ring& r : art.rings) d = std::min(d, std::abs(std::hypot(x - r.cx, y - r.cy) - r.r));
    return d + wobble;
}

// Rows are stored one after another. Values are doubles so that lighting and noise can build up
// without rounding, and may leave 0..255 until Grey8 clamps them.
struct Page {
    int w, h;
    std::vector<double> v;  // 0 black .. 255 white
    double& At(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// The drawing rendered: ink of `line` page units, `paper` and `ink` grey levels; `warp`
// tilts the page a little (a photo taken not quite square on); `crayon` makes the stroke
// wobble in width and drop grains.
Page Render(const Art& art, int w, int h, double line, double paper, double ink, double warp,
            bool crayon, unsigned seed) {
    Page p{w, h, std::vector<double>(static_cast<size_t>(w) * h)};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> grain(0.0, 1.0);
    // Pixels per page unit, the smaller ratio so that the whole page fits. At 4000 x 3000 it is
    // 40, so a line of 1.2 units is 48 pixels wide.
    const double u = std::min(w / 100.0, h / 75.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Keystone: the far (top) edge of the page is narrower.
            const double fy = static_cast<double>(y) / h;
            const double scale = 1.0 + warp * (0.5 - fy);
            // Works backwards from the pixel to the page point it shows, so no pixel is left
            // unset. With a warp of 0 this is just x / u and y / u.
            const double px = ((x - w / 2.0) / scale + w / 2.0) / u;
            const double py = (y / (1.0 + warp * 0.3)) / u + warp * 4;
            double wob = 0.0;
            // The wobble reaches at most 0.35 of the line width either way, so the half width
            // compared below varies between 0.15 and 0.85 of it and a stroke never breaks off.
            if (crayon) wob = 0.35 * line * std::sin(px * 0.7) * std::cos(py * 0.9);
            const bool inked = Distance(art, px, py, wob) < line / 2;
            // About 22% of inked pixels turn back to paper. The generator is drawn from only for
            // inked crayon pixels.
            const bool dropped = crayon && inked && grain(random) < 0.22;
            p.At(x, y) = inked && !dropped ? ink : paper;
        }
    return p;
}

// Darkens towards the bottom right by multiplying, so contrast shrinks along with brightness. With
// a falloff of 0.55 the far corner keeps about 0.45, taking paper of 232 down to about 104.
void Light(Page& p, double falloff) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.At(x, y) *=
                1.0 - falloff * (static_cast<double>(x) / p.w + static_cast<double>(y) / p.h) / 2;
}

// A 3 x 3 mean, read from the page and written to a copy so that averaged pixels don't feed into
// their neighbours. The one-pixel border keeps its values.
void Blur(Page& p) {
    Page out = p;
    for (int y = 1; y < p.h - 1; ++y)
        for (int x = 1; x < p.w - 1; ++x) {
            double s = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) s += p.At(x + dx, y + dy);
            out.At(x, y) = s / 9;
        }
    p = std::move(out);
}

void Noise(Page& p, double sigma, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> n(0.0, sigma);
    for (double& v : p.v) v += n(random);
}

std::vector<uint8_t> Grey8(const Page& p) {
    std::vector<uint8_t> g(p.v.size());
    // Clamped before the cast, because converting a double outside the range of uint8_t is
    // undefined.
    for (size_t i = 0; i < g.size(); ++i)
        g[i] = static_cast<uint8_t>(std::clamp(p.v[i], 0.0, 255.0));
    return g;
}

Engine::Image ImageOf(const Page& p) {
    const std::vector<uint8_t> g = Grey8(p);
    Engine::Image image(p.w, p.h);
    for (size_t i = 0; i < g.size(); ++i) {
        // Four bytes per pixel: the grey level three times, then full opacity.
        uint8_t* px = image.pixels.data() + i * 4;
        px[0] = px[1] = px[2] = g[i];
        px[3] = 255;
    }
    return image;
}

std::string Jpeg(const Page& p, int quality) {
    const std::vector<uint8_t> bytes = DrawnPage::EncodeJpeg(ImageOf(p), quality);
    return {bytes.begin(), bytes.end()};
}

std::string Png(const Page& p) {
    const std::vector<uint8_t> bytes = Engine::EncodePng(ImageOf(p));
    return {bytes.begin(), bytes.end()};
}

// Each shape appears twice, once filled and once as an outline.
const char* kIcon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72">
  <g id="color">
    <circle cx="36" cy="36" r="26" fill="#FCEA2B"/>
    <path d="M24 44 Q36 54 48 44 Z" fill="#EA5A47"/>
    <circle cx="27" cy="30" r="4" fill="#FFFFFF"/>
    <circle cx="45" cy="30" r="4" fill="#FFFFFF"/>
  </g>
  <g id="line" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round">
    <circle cx="36" cy="36" r="26"/>
    <path d="M24 44 Q36 54 48 44 Z"/>
    <circle cx="27" cy="30" r="4"/>
    <circle cx="45" cy="30" r="4"/>
  </g>
</svg>
)svg";

// The paths take their stroke style from the outer group, and the last one also sits under a
// nested rotation, so its position depends on both transforms.
const char* kStrokes = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="800" height="600">
  <defs><clipPath id="page"><rect width="800" height="600"/></clipPath></defs>
  <title>A fish</title>
  <g clip-path="url(#page)" style="fill:none;stroke:#1a1a1a;stroke-width:6;stroke-linecap:round" transform="translate(40 20) scale(1.1)">
    <path d="M120 260 C220 120 460 120 560 260 C460 400 220 400 120 260 Z"/>
    <path d="M560 260 L680 170 L680 350 Z"/>
    <circle cx="230" cy="230" r="22"/>
    <path d="M330 150 C300 220 300 300 330 370"/>
    <g transform="rotate(8 400 260)"><path d="M420 170 C390 230 390 290 420 350"/></g>
  </g>
</svg>
)svg";

struct Input {
    std::string name, what, bytes;
    bool tracedBitmap;  // a bitmap for potrace alone
};

// Returns the middle of the sorted times, so one slow run out of three doesn't count. It needs at
// least one run.
double Seconds(const std::function<void()>& f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        t.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// potrace alone on the picture's ink, the bitmap made outside the timing.
double PotraceAloneSeconds(const Photo::Grey& grey) {
    Bench::PotraceAlone potrace(grey);
    return Seconds([&] { potrace.Trace(); }, 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: own_drawings OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<Input> inputs;
    {
        Page photo = Render(House(), 4000, 3000, 1.2, 232, 45, 0.06, false, 1);
        Light(photo, 0.55);
        Blur(photo);
        Blur(photo);
        // Noise comes after the blurs, which would otherwise smooth it away.
        Noise(photo, 7.0, 2);
        inputs.push_back({"phone-photo.jpg",
                          "phone photo of a drawing, 4000 x 3000 (12 MP), JPEG q70",
                          Jpeg(photo, 70), true});
        Page crayon = Render(House(), 2000, 1500, 2.6, 240, 70, 0.0, true, 3);
        Blur(crayon);
        Noise(crayon, 5.0, 4);
        inputs.push_back({"crayon.png", "crayon strokes, thick, wobbly, grainy, 2000 x 1500",
                          Png(crayon), true});
        Page scan = Render(Flower(), 2480, 1860, 0.5, 246, 20, 0.0, false, 5);
        Noise(scan, 4.0, 6);
        inputs.push_back({"colouring-page.png", "scanned colouring page, 2480 x 1860, thin lines",
                          Png(scan), true});
    }
    inputs.push_back({"icon.svg", "clean SVG icon (fills and outlines)", kIcon, false});
    inputs.push_back({"strokes.svg",
                      "SVG of strokes, no fills (groups, transforms, clip path, style)", kStrokes,
                      false});

    std::printf("| input | regions | dots | time to a playable level | potrace alone | ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Input& in : inputs) {
        // The folder must already exist, since ofstream creates files but not directories.
        std::ofstream(out + "/" + in.name, std::ios::binary) << in.bytes;
        Photo::DrawingResult r;
        // Every run overwrites the result, and the last one fills the row.
        const double t = Seconds([&] { r = Photo::ImportDrawing(in.bytes, in.name, 0.0); }, 3);
        if (r.ok) std::ofstream(out + "/" + in.name + ".level.json") << r.text;
        std::string potrace = "-", ratio = "-";
        if (in.tracedBitmap) {
            // Decoded outside potrace's timing, whereas the import starts from the encoded bytes.
            // A ratio of 3.0 means the import took three times as long.
            const Photo::Grey grey = Photo::Decode(
                reinterpret_cast<const uint8_t*>(in.bytes.data()), in.bytes.size(), in.name);
            const double p = PotraceAloneSeconds(grey);
            char text[64];
            std::snprintf(text, sizeof text, "%.0f ms", p * 1000);
            potrace = text;
            std::snprintf(text, sizeof text, "%.1f", t / p);
            ratio = text;
        }
        // A refused input still gets its row, with the reason in place of the regions and the dots
        // and ratio left blank, and the loop goes on.
        if (r.ok)
            std::printf("| %s (`%s`) | %d | %d outline, %d fill | %.0f ms | %s | %s |\n",
                        in.what.c_str(), in.name.c_str(), r.regions, r.outlineDots, r.fillDots,
                        t * 1000, potrace.c_str(), ratio.c_str());
        else
            std::printf("| %s (`%s`) | refused: %s | | %.0f ms | %s | |\n", in.what.c_str(),
                        in.name.c_str(), r.why.c_str(), t * 1000, potrace.c_str());
    }
    return 0;
}
