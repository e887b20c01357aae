// Screen art drawn from kept resampled copies looks like art sampled directly, and a copy
// never outlives the pixels it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/DrawList.h"

namespace Engine {
namespace {

// A soft two-colour pattern with a transparent border, so edges and blending both show.
Image Pattern(int w, int h, uint8_t shade) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            p[0] = static_cast<uint8_t>((x * 255) / w);
            p[1] = shade;
            p[2] = static_cast<uint8_t>((y * 255) / h);
            p[3] = edge ? 0 : 255;
        }
    return image;
}

int MaxDifference(const Canvas& a, const Canvas& b) {
    const Image ia = a.ReadBack(), ib = b.ReadBack();
    int worst = 0;
    for (size_t i = 0; i < ia.pixels.size(); ++i)
        worst = std::max(worst, std::abs(ia.pixels[i] - ib.pixels[i]));
    return worst;
}

TEST(KeptCopies, LookLikeDirectSamplingAtWholePixels) {
    const Texture texture(Pattern(40, 30, 120));
    struct Case {
        const char* what;
        RectF dest;
        int tolerance;
    };
    const Case cases[] = {
        {"one to one", {10.0f, 12.0f, 40.0f, 30.0f}, 0},
        {"grown", {5.0f, 5.0f, 80.0f, 60.0f}, 2},
        {"shrunk", {7.0f, 9.0f, 20.0f, 15.0f}, 2},
    };
    for (const Case& c : cases) {
        Canvas direct(100, 80), kept(100, 80);
        direct.Clear({0.2f, 0.3f, 0.4f, 1.0f});
        kept.Clear({0.2f, 0.3f, 0.4f, 1.0f});
        const Color tint{1.0f, 0.9f, 0.8f, 0.75f};
        direct.DrawTexture(texture, {0, 0, 40, 30}, c.dest, tint);
        kept.DrawTextureKept(texture, {0, 0, 40, 30}, c.dest, tint);
        kept.DrawTextureKept(texture, {0, 0, 40, 30}, c.dest, {0, 0, 0, 0});  // from the copy
        EXPECT_LE(MaxDifference(direct, kept), c.tolerance) << c.what;
    }
}

TEST(KeptCopies, NewPixelsAtAReusedAddressAreNotServedTheOldCopy) {
    Canvas canvas(50, 50);
    std::optional<Texture> art(Texture(Pattern(20, 20, 10)));
    canvas.DrawTextureKept(*art, {0, 0, 20, 20}, {5, 5, 30, 30});
    art.emplace(Pattern(20, 20, 250));  // same size, same place in memory
    canvas.Clear({0, 0, 0, 1});
    canvas.DrawTextureKept(*art, {0, 0, 20, 20}, {5, 5, 30, 30});
    EXPECT_GT(canvas.PixelColor(20, 20).g, 0.9f);
}

// A presenter reads a recorded frame after the whole frame is recorded: every copy the list
// points at must still be there, whatever the frame held (a phone-sized screen of panels
// passes the copies' budget within one frame).
TEST(KeptCopies, ARecordedFrameKeepsEveryCopyItPointsAtUntilTheNextFrame) {
    constexpr int kArt = 12;     // distinct pieces of art, each drawn at 1000 x 1000
    constexpr int kSide = 1000;  // 4 MB a copy: a dozen pass any sane budget
    std::vector<Texture> art;
    for (int i = 0; i < kArt; ++i) {
        Image image(8, 8);
        for (size_t p = 0; p < image.pixels.size(); p += 4)
            image.pixels[p] = static_cast<uint8_t>(20 * i), image.pixels[p + 1] = 7,
            image.pixels[p + 2] = 9, image.pixels[p + 3] = 255;
        art.emplace_back(image);
    }
    Canvas canvas(1080, 1920);
    DrawList list;
    auto frame = [&](int pieces) {
        list.Reset(canvas.Width(), canvas.Height());
        canvas.Record(&list);
        // Asked for at one size twice: the second draw is served a held copy.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < pieces; ++i)
                canvas.DrawTextureKept(art[static_cast<size_t>(i)], {0, 0, 8, 8},
                                       {10.0f, 10.0f, kSide, kSide});
        canvas.Record(nullptr);
    };
    // Each item read as a presenter reads it, after the frame.
    auto expectIntact = [&](int pieces) {
        ASSERT_EQ(list.items.size(), static_cast<size_t>(2 * pieces));
        for (int i = 0; i < pieces; ++i) {
            const DrawItem& item = list.items[static_cast<size_t>(pieces + i)];
            ASSERT_NE(item.texture, &art[static_cast<size_t>(i)]) << "drawn from a copy";
            ASSERT_EQ(item.texture->Width(), kSide) << "copy " << i;
            ASSERT_EQ(item.texture->Height(), kSide) << "copy " << i;
            const uint32_t middle = item.texture->Row(kSide / 2)[kSide / 2];
            EXPECT_EQ(middle & 0xFFu, static_cast<uint32_t>(20 * i)) << "copy " << i;
            EXPECT_EQ(middle >> 24, 255u) << "copy " << i;
        }
    };
    frame(kArt);
    expectIntact(kArt);
    // The same screen again is served the same copies.
    const Texture* first = list.items[kArt].texture;
    frame(kArt);
    expectIntact(kArt);
    EXPECT_EQ(list.items[kArt].texture, first);
    // Once the screen shows less, what it no longer draws is let go between frames.
    frame(1);
    expectIntact(1);
    frame(1);
    EXPECT_LE(canvas.HeldCopyBytes(), size_t{kSide} * kSide * 4);
}

TEST(KeptCopies, ARecordedListKeepsEveryCopyItNamesPastTheBudget) {
    // Eight copies of 4 MB each, all asked for twice in one frame: twice the budget of kept
    // copies. The list holds their addresses until a presenter draws it.
    Canvas canvas(1100, 1100);
    std::vector<Texture> art;
    for (int k = 0; k < 8; ++k) art.emplace_back(Pattern(16, 16, static_cast<uint8_t>(k * 30)));
    DrawList list;
    list.Reset(canvas.Width(), canvas.Height());
    canvas.Record(&list);
    for (const Texture& t : art)
        for (int twice = 0; twice < 2; ++twice)
            canvas.DrawTextureKept(t, {0, 0, 16, 16}, {10.0f, 10.0f, 1000.0f, 1000.0f});
    canvas.Record(nullptr);
    ASSERT_EQ(list.items.size(), 16u);
    for (size_t i = 1; i < list.items.size(); i += 2) {
        SCOPED_TRACE(i);
        const Texture* copy = list.items[i].texture;
        ASSERT_NE(copy, &art[i / 2]) << "the second draw names the kept copy";
        ASSERT_EQ(copy->Width(), 1000);
        ASSERT_EQ(copy->Height(), 1000);
        // Still its own art, not a later copy made where a freed one was.
        EXPECT_NEAR(copy->ToImage().At(500, 500)[1], (i / 2) * 30, 2);
    }
}

}  // namespace
}  // namespace Engine
