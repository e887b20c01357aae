// The sprite levels a GPU presenter draws world sprites from.
#include "engine/render/SpriteMips.h"

#include <gtest/gtest.h>

#include <new>

namespace Engine {
namespace {

Image Solid(uint8_t r, uint8_t g, uint8_t b) {
    Image image(16, 16);
    for (size_t p = 0; p < image.pixels.size(); p += 4)
        image.pixels[p] = r, image.pixels[p + 1] = g, image.pixels[p + 2] = b,
        image.pixels[p + 3] = 255;
    return image;
}

// A texture freed between frames leaves its address to a new one with other pixels: the
// next frame draws the new pixels, not the old texture's levels.
TEST(SpriteMips, ANewTextureAtAFreedAddressIsNotServedTheOldLevels) {
    alignas(Texture) unsigned char place[sizeof(Texture)];
    auto at = [&](const Image& image) {
        return std::shared_ptr<const Texture>(new (place) Texture(image),
                                              [](const Texture* t) { t->~Texture(); });
    };
    SpriteMips mips;
    mips.BeginFrame();
    {
        const Sprite red(at(Solid(255, 0, 0)), {0, 0, 16, 16});
        const SpriteMips::Pick pick = mips.For(red, 16, 16);
        ASSERT_NE(pick.texture, nullptr);
        EXPECT_EQ(pick.texture->Row(pick.source.y + 8)[pick.source.x + 8] & 0xFFu, 255u);
    }
    mips.BeginFrame();
    const Sprite green(at(Solid(0, 255, 0)), {0, 0, 16, 16});
    ASSERT_EQ(green.GetTexture(), reinterpret_cast<const Texture*>(place));
    const SpriteMips::Pick pick = mips.For(green, 16, 16);
    ASSERT_NE(pick.texture, nullptr);
    const uint32_t middle = pick.texture->Row(pick.source.y + 8)[pick.source.x + 8];
    EXPECT_EQ(middle & 0xFFu, 0u);
    EXPECT_EQ((middle >> 8) & 0xFFu, 255u);
}

}  // namespace
}  // namespace Engine
