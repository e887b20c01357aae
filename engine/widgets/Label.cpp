/*
 * Measures, wraps and draws text as one texture per line. Awake, SetText and SetMaxWidth run
 * Resize, which measures at fontSize and keeps in fit_ the factor that brings the widest line down
 * to maxWidth. Draw works fit_ into the pixel size, rebuilds the cached lines when text, pixel
 * size or font has changed, and places them from the top down.
 */
#include "platform/widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/widgets/UiCanvas.h"

namespace Engine {

namespace {

// Gives at least one line: empty text yields one empty line, and "a\n" yields "a" and an empty
// one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Rasterised lines at the pixel size they were last drawn at, kept as textures so a label
// drawn every frame is converted once.
struct Label::Cache {
    std::string text;
    int pixelSize = 0;
    Font font = Font::Regular;
    struct Line {
        Texture texture;
        Engine::TextSize measure;  // at fontSize, screen units
    };
    std::vector<Line> lines;
};

void Label::Awake() {
    Resize();
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Resize();
}

// Greedy wrapping at spaces, measured at fontSize without fit_. With words 40 wide, spaces 10 and
// lineWidth 100, two words (90) share a line and a third (140) starts the next. A word wider than
// lineWidth is not split but gets a line of its own.
void Label::SetWrappedText(std::string_view text, float lineWidth) {
    TextService& service = GetWorld().GetSystem<TextService>();
    auto width = [&](const std::string& line) {
        return static_cast<float>(service.Measure(line, fontSize, font).width);
    };
    std::string out;
    std::string line;
    size_t start = 0;
    // The last word sets start to size + 1, which ends the loop; empty text still passes once and
    // gives an empty result.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string word(text.substr(start, end - start));
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(candidate) > lineWidth) {
            out += (out.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    out += (out.empty() ? "" : "\n") + line;
    SetText(std::move(out));
}

Vec2 Label::TextSize() {
    const Vec2 m = Measure();
    const float fit = maxWidth > 0.0f && m.x > maxWidth ? maxWidth / m.x : 1.0f;
    return {m.x * fit, m.y * fit};
}

void Label::SetMaxWidth(float width) {
    maxWidth = width;
    Resize();
}

Vec2 Label::Measure() {
    TextService& service = GetWorld().GetSystem<TextService>();
    float w = 0.0f;
    float h = 0.0f;
    for (const std::string& line : SplitLines(text_)) {
        // A blank line is measured as a space so that it keeps its height.
        const Engine::TextSize m = service.Measure(line.empty() ? " " : line, fontSize, font);
        w = std::max(w, static_cast<float>(m.width));
        h += static_cast<float>(m.height);
    }
    // Empty text still came back from SplitLines as one line and was given a space's height.
    if (text_.empty()) h = 0.0f;
    return {w, h};
}

void Label::Resize() {
    const Vec2 m = Measure();
    // Shrinks only: a width of 300 with maxWidth 200 gives 2/3, narrower text keeps 1, and a
    // maxWidth of 0 means no limit.
    fit_ = maxWidth > 0.0f && m.x > maxWidth ? maxWidth / m.x : 1.0f;
    if (autoSize) size = {m.x * fit_, m.y * fit_};
}

void Label::Draw(UiCanvas& canvas, Color tint) {
    if (text_.empty()) return;
    const Vec3 scale = GetObject().WorldScale();
    const float unitsToPixels = canvas.Scale() * std::fabs(scale.y);
    // For example, fontSize 20, fit_ 0.5, canvas scale 2 and object scale 1.5 give 30 pixels.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(fontSize * fit_ * unitsToPixels)));
    if (!cache_) cache_ = std::make_shared<Cache>();
    Cache& cache = *cache_;
    // Colours are not part of this test because they are applied as a tint when drawing.
    if (cache.text != text_ || cache.pixelSize != pixelSize || cache.font != font) {
        TextService& service = GetWorld().GetSystem<TextService>();
        cache.text = text_;
        cache.pixelSize = pixelSize;
        cache.font = font;
        cache.lines.clear();
        for (const std::string& line : SplitLines(text_)) {
            Cache::Line l;
            const std::string shown = line.empty() ? " " : line;
            l.measure = service.Measure(shown, fontSize, font);
            // A line that fails to render keeps an empty texture; below it is not drawn but still
            // takes up its measured height.
            if (auto image = service.RenderLine(shown, pixelSize, font); image && !image->Empty())
                l.texture = Texture(*image);
            cache.lines.push_back(std::move(l));
        }
    }
    // Lines keep their raster size on the canvas (sharp text), stacked from the top and
    // centred as a block in the widget's height.
    const UiRect rect = ScreenRect();
    const float pixelsPerUnit = canvas.Scale();
    float blockHeight = 0.0f;
    for (const Cache::Line& l : cache.lines)
        blockHeight += l.texture.Height() > 0 ? l.texture.Height() / pixelsPerUnit
                                              : l.measure.height * fit_ * std::fabs(scale.y);
    float top = rect.y + rect.h * 0.5f + blockHeight * 0.5f;
    const float outline = outlineWidth * std::fabs(scale.y);
    Color outlineTint = outlineColor;
    // The outline fades together with the label.
    outlineTint.a *= tint.a;
    for (const Cache::Line& l : cache.lines) {
        const float w = l.texture.Width() / pixelsPerUnit;
        const float h = l.texture.Height() > 0 ? l.texture.Height() / pixelsPerUnit
                                               : l.measure.height * fit_ * std::fabs(scale.y);
        float x = rect.x + (rect.w - w) * 0.5f;
        if (alignment == Alignment::Left) x = rect.x;
        if (alignment == Alignment::Right) x = rect.x + rect.w - w;
        // Screen y points up here, so the rect starts at the line's lower edge.
        const UiRect dest{x, top - h, w, h};
        if (l.texture.Width() > 0) {
            if (outlineTint.a > 0.0f && outline > 0.0f) {
                // Twelve copies, 30 degrees apart on a circle of the outline's width, go down
                // before the text so that it covers their middle.
                constexpr int kSteps = 12;
                for (int i = 0; i < kSteps; ++i) {
                    const float a = 6.2831853f * i / kSteps;
                    UiRect d = dest;
                    d.x += std::cos(a) * outline;
                    d.y += std::sin(a) * outline;
                    canvas.DrawTexture(l.texture, d, outlineTint);
                }
            }
            canvas.DrawTexture(l.texture, dest, tint);
        }
        top -= h;
    }
}

}  // namespace Engine
