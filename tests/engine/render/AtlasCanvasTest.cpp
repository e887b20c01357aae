// The atlas and the canvas's immediate drawing, as the widget toolkit uses them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace Engine {
namespace {

// Fills every pixel with one RGBA colour, so a test can compare a whole pixel buffer with a
// freshly built twin. Pixel i starts at byte i * 4, four bytes each with no padding between rows.
Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Image image(w, h);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = image.pixels.data() + i * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    return image;
}

TEST(Atlas, PacksNamedImagesWithoutDisturbingEarlierOnes) {
    Atlas atlas(64);
    const Sprite coin = atlas.Add("coin", Solid(40, 30, 255, 200, 0));
    const Sprite button = atlas.Add("button_green", Solid(30, 20, 0, 255, 0, 128));
    const Sprite big = atlas.Add("panel", Solid(100, 80, 9, 9, 9));  // larger than a page
    EXPECT_EQ(atlas.Find("coin"), coin);
    EXPECT_FALSE(atlas.Find("missing"));
    // The three sprites are read back only after the last Add, so a later image written over an
    // earlier one would show here.
    EXPECT_EQ(coin.ToImage().pixels, Solid(40, 30, 255, 200, 0).pixels);
    EXPECT_EQ(button.ToImage().pixels, Solid(30, 20, 0, 255, 0, 128).pixels);
    EXPECT_EQ(big.ToImage().pixels, Solid(100, 80, 9, 9, 9).pixels);

    // Adding a name again rebinds it without touching handles already given out: Find now gives
    // the 10-wide image while coin still reads its 40 x 30 pixels. Size counts names, so four Adds
    // leave 3.
    atlas.Add("coin", Solid(10, 10, 1, 2, 3));
    EXPECT_EQ(atlas.Find("coin").Rect().w, 10);
    EXPECT_EQ(coin.ToImage().pixels, Solid(40, 30, 255, 200, 0).pixels);  // old sprite intact
    EXPECT_EQ(atlas.Size(), 3u);
}

TEST(Atlas, ArtAddedForLaterIsMadeOnceWhenFirstFoundAndAFailureIsSaidOnce) {
    Atlas atlas(64);
    int made = 0;
    atlas.AddLater("coin", [&made] {
        ++made;
        return Solid(12, 8, 255, 200, 0);
    });
    atlas.AddLater("broken", []() -> Image { throw std::runtime_error("art: broken.svg: bad"); });
    // Has is true for art still waiting and does not run its maker, so made stays 0 until the
    // first Find.
    EXPECT_TRUE(atlas.Has("coin"));
    EXPECT_TRUE(atlas.Has("broken"));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(atlas.Find("coin").ToImage().pixels, Solid(12, 8, 255, 200, 0).pixels);
    EXPECT_EQ(atlas.Find("coin"), atlas.Find("coin"));
    EXPECT_EQ(made, 1);

    std::vector<std::string> errors;
    // The sink holds a reference to errors, so the old one goes back before errors leaves scope,
    // and ahead of the ASSERT, which returns early on failure.
    auto old = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(atlas.Find("broken"));
    EXPECT_FALSE(atlas.Find("broken"));
    Log::SetSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.svg"), std::string::npos) << errors[0];
    // A maker that threw is dropped along with its name, so the second Find fails without another
    // log line.
    EXPECT_FALSE(atlas.Has("broken"));
    // Adding a name again replaces what was waiting.
    atlas.AddLater("coin", [] { return Solid(4, 4, 1, 2, 3); });
    EXPECT_EQ(atlas.Find("coin").Rect().w, 4);
}

TEST(Canvas, ClipsNestAndRestore) {
    Canvas canvas(40, 40);
    canvas.Clear({0, 0, 0, 1});
    canvas.PushClip({10, 10, 20, 20});
    canvas.PushClip({0, 0, 15, 15});  // intersects to 10..15
    canvas.FillRect({0, 0, 40, 40}, {1, 0, 0, 1});
    canvas.PopClip();
    EXPECT_EQ(canvas.Clip(), (RectInt{10, 10, 20, 20}));
    canvas.PopClip();
    EXPECT_EQ(canvas.PixelColor(12, 12).r, 1.0f);
    // x 16 lies in the outer clip but past the inner one; (9, 9) lies in the inner rectangle as
    // passed but outside the outer.
    EXPECT_EQ(canvas.PixelColor(16, 12).r, 0.0f);
    EXPECT_EQ(canvas.PixelColor(9, 9).r, 0.0f);
    EXPECT_EQ(canvas.Clip(), (RectInt{0, 0, 40, 40}));
}

TEST(Canvas, DrawsImageRegionsScaledTintedAndBlended) {
    Canvas canvas(40, 40);
    canvas.Clear({0, 0, 1, 1});
    // Left half red, right half green; draw only the green half, doubled, tinted half alpha.
    Image image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) image.At(x, y)[x < 2 ? 0 : 1] = 255, image.At(x, y)[3] = 255;
    // The 2 x 2 source region fills pixels 10 to 29 each way. At half alpha over blue, green gives
    // 1 * 0.5 and blue keeps 1 * (1 - 0.5); red at 0 shows the source offset was applied.
    canvas.DrawImage(image, {2, 0, 2, 2}, {10, 10, 20, 20}, {1, 1, 1, 0.5f});
    const Color mid = canvas.PixelColor(20, 20);
    EXPECT_NEAR(mid.r, 0.0f, 0.01f);
    EXPECT_NEAR(mid.g, 0.5f, 0.01f);
    EXPECT_NEAR(mid.b, 0.5f, 0.01f);
    EXPECT_EQ(canvas.PixelColor(9, 20).b, 1.0f);  // outside the destination
    // The far edge is exclusive: 10 + 20 = 30 is the first pixel left untouched.
    EXPECT_EQ(canvas.PixelColor(30, 20).b, 1.0f);

    // Exact one-to-one draws copy pixels unchanged.
    Canvas copy(4, 2);
    copy.DrawImage(image, {0, 0, 4, 2}, {0, 0, 4, 2});
    EXPECT_EQ(copy.ReadBack().pixels, image.pixels);
}

}  // namespace
}  // namespace Engine
