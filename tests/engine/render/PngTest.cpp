// PNG in and out, and the snapshot round trip: a camera into 250 x 250, to a file and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {
namespace {

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(INKDOTS_OUTPUT_DIR);
    return std::string(INKDOTS_OUTPUT_DIR) + "/" + name;
}

TEST(Png, EncodeDecodeKeepsEveryPixelAndAlpha) {
    Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(x * 36);
            p[1] = static_cast<uint8_t>(y * 60);
            p[2] = static_cast<uint8_t>(x * y * 9);
            p[3] = static_cast<uint8_t>(255 - x * 30);
        }
    const Image back = DecodePng(EncodePng(image));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Png, ACanvasEncodesAsItsReadBack) {
    // Row 0 opaque, row 1 half covered, row 2 clear, row 3 opaque but for its last pixel:
    // rows handed over as the canvas holds them and rows converted give the same file.
    Canvas canvas(6, 4);
    canvas.Clear({0.2f, 0.4f, 0.6f, 1.0f});
    uint32_t* p = canvas.Pixels();
    for (int x = 0; x < 6; ++x) {
        p[6 + x] = 0x80402010u;  // premultiplied, alpha 128
        p[12 + x] = 0;
    }
    p[23] = 0x7F3F1F0Fu;
    const std::vector<uint8_t> direct = EncodePng(canvas);
    EXPECT_EQ(direct, EncodePng(canvas.ReadBack()));
    const Image back = DecodePng(direct);
    EXPECT_EQ(back.At(0, 1)[3], 128);
    EXPECT_EQ(back.At(0, 1)[0], 32);  // 0x10 unpremultiplied by 128/255
    EXPECT_THROW(EncodePng(Canvas(0, 0)), PngError);
}

TEST(Png, BadInputThrowsWithWhatAndWhere) {
    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_THROW(DecodePng(garbage), PngError);
    EXPECT_THROW(DecodePng(nullptr, 0), PngError);
    EXPECT_THROW(EncodePng(Image()), PngError);

    // A truncated file names itself.
    Image image(20, 20);
    std::vector<uint8_t> bytes = EncodePng(image);
    bytes.resize(bytes.size() / 2);
    const std::string path = OutputPath("truncated.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    try {
        ReadPngFile(path);
        FAIL() << "a truncated PNG was read";
    } catch (const PngError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    const std::string missing = OutputPath("no_such_dir/level_3.png");
    try {
        ReadPngFile(missing);
        FAIL() << "a missing file was read";
    } catch (const PngError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_THROW(WritePngFile(missing, image), PngError);
}

TEST(Png, WriteReplacesAnEarlierFileWhole) {
    const std::string path = OutputPath("replace.png");
    Image first(4, 4), second(3, 2);
    std::fill(first.pixels.begin(), first.pixels.end(), uint8_t{10});
    std::fill(second.pixels.begin(), second.pixels.end(), uint8_t{200});
    WritePngFile(path, first);
    WritePngFile(path, second);
    const Image back = ReadPngFile(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.pixels, second.pixels);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Snapshot, CameraToFileAndBackAsASprite) {
    World world;
    Object& eye = world.CreateObject("SnapshotCamera");
    auto& camera = eye.Add<Camera>();
    camera.orthographicSize = 2.5f;                     // 250 px over 5 units: 50 px per unit
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};  // transparent around the picture
    Object& dot = world.CreateObject("Dot");
    dot.SetLocalPosition({-1.0f, 1.0f, 0.0f});
    auto& r = dot.Add<SpriteRenderer>();
    r.sprite = DotSprite();
    r.color = {0.2f, 0.6f, 1.0f, 1.0f};

    Canvas canvas(250, 250);
    camera.RenderTo(canvas);
    const std::string path = OutputPath("level_12.png");
    WritePngFile(path, canvas.ReadBack());

    const Image back = ReadPngFile(path);
    ASSERT_EQ(back.width, 250);
    ASSERT_EQ(back.height, 250);
    const uint8_t* centre = back.At(75, 75);  // (-1, 1) in the view
    EXPECT_NEAR(centre[0], 51, 1);
    EXPECT_NEAR(centre[1], 153, 1);
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(back.At(200, 200)[3], 0);  // background kept transparent

    // As the gallery uses it: the whole image, pivot lower left, 100 pixels per unit.
    const Sprite sprite = Sprite::FromImage(back, {0.0f, 0.0f}, 100.0f);
    EXPECT_EQ(sprite.Rect(), (RectInt{0, 0, 250, 250}));
    EXPECT_FLOAT_EQ(sprite.WorldSize().x, 2.5f);
    EXPECT_EQ(sprite.ToImage().pixels, back.pixels);
}

}  // namespace
}  // namespace Engine
