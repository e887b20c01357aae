// Renders small scenes headless, the world stepped by hand, and checks pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Png.h"
#include "platform/render/RegionMask.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {
namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// A white square of 10 x 10 pixels at 10 pixels per unit: one world unit across.
Sprite UnitSquare(Vec2 pivot = {0.5f, 0.5f}) {
    Image image(10, 10);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
    return Sprite::FromImage(image, pivot, 10.0f);
}

void ExpectColor(const Canvas& canvas, int x, int y, Color want, float tolerance = 0.02f) {
    const Color got = canvas.PixelColor(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "blue at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << "alpha at " << x << "," << y;
}

// A 200 x 200 view of 10 x 10 world units (20 pixels per unit), centred on the origin.
class RenderScene : public ::testing::Test {
protected:
    RenderScene() {
        canvas = std::make_shared<Canvas>(200, 200);
        Object& eye = world.CreateObject("Camera");
        camera = &eye.Add<Camera>();
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = kBlack;
        camera->target = canvas;
    }

    SpriteRenderer& AddSprite(const char* name, Vec3 position, Sprite sprite, Color color,
                              int order = 0, Vec3 scale = Vec3::One()) {
        Object& o = world.CreateObject(name);
        o.SetLocalPosition(position);
        o.SetLocalScale(scale);
        auto& r = o.Add<SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.color = color;
        r.sortingOrder = order;
        return r;
    }

    // World (x, y) to the canvas pixel whose centre it is nearest.
    static int Px(float x) { return static_cast<int>(100.0f + x * 20.0f); }
    static int Py(float y) { return static_cast<int>(100.0f - y * 20.0f); }

    void SaveOutput(const char* file) {
        std::filesystem::create_directories(INKDOTS_OUTPUT_DIR);
        WritePngFile(std::string(INKDOTS_OUTPUT_DIR) + "/" + file, canvas->ReadBack());
    }

    World world;
    Camera* camera = nullptr;
    std::shared_ptr<Canvas> canvas;
};

TEST_F(RenderScene, DotsSortingAndBlendingOnOneFrame) {
    // A red dot of one unit (20 px) at (-2, 2).
    AddSprite("Dot", {-2.0f, 2.0f, 0.0f}, DotSprite(), kRed);
    // Green above blue although created first: the higher order covers.
    AddSprite("High", {2.0f, 2.0f, 0.0f}, UnitSquare(), kGreen, 1);
    AddSprite("Low", {2.25f, 2.0f, 0.0f}, UnitSquare(), kBlue, 0);
    // Equal orders: the later one covers.
    AddSprite("First", {2.0f, -2.0f, 0.0f}, UnitSquare(), kGreen, 5);
    AddSprite("Second", {2.25f, -2.0f, 0.0f}, UnitSquare(), kBlue, 5);
    // Half-transparent red over the black background, and over white.
    AddSprite("White", {-2.0f, -2.0f, 0.0f}, UnitSquare(), {1.0f, 1.0f, 1.0f, 1.0f}, 0);
    AddSprite("Glass", {-2.25f, -2.0f, 0.0f}, UnitSquare(), {1.0f, 0.0f, 0.0f, 0.5f}, 1);
    world.Step(0.016f);
    SaveOutput("render_scene.png");

    ExpectColor(*canvas, Px(-2.0f), Py(2.0f), kRed);
    ExpectColor(*canvas, Px(-2.0f) + 12, Py(2.0f), kBlack);  // outside the disc
    int soft = 0;                                            // the rim fades over a pixel or two
    for (int dx = 0; dx < 12; ++dx) {
        const float r = canvas->PixelColor(Px(-2.0f) + dx, Py(2.0f)).r;
        if (r > 0.05f && r < 0.95f) ++soft;
    }
    EXPECT_GE(soft, 1);
    EXPECT_LE(soft, 3);
    // Diagonal corner of the dot's square stays background: the disc is round.
    ExpectColor(*canvas, Px(-2.0f) + 9, Py(2.0f) - 9, kBlack);

    ExpectColor(*canvas, Px(2.2f), Py(2.0f), kGreen);
    ExpectColor(*canvas, Px(2.65f), Py(2.0f), kBlue);
    ExpectColor(*canvas, Px(2.2f), Py(-2.0f), kBlue);

    ExpectColor(*canvas, Px(-2.6f), Py(-2.0f), {0.5f, 0.0f, 0.0f, 1.0f});  // over black
    ExpectColor(*canvas, Px(-2.0f), Py(-2.0f), {1.0f, 0.5f, 0.5f, 1.0f});  // over white
}

// A sprite of one world unit at scale s spans s * 20 pixels: both the resampled small path
// and the sampled large path.
TEST_F(RenderScene, OrthographicSizeSetsPixelsPerUnit) {
    struct Case {
        float orthographicSize;
        float scale;
        int span;
    };
    for (const Case c : {Case{5.0f, 1.0f, 20}, Case{5.0f, 2.5f, 50}, Case{5.0f, 9.0f, 180},
                         Case{2.5f, 1.0f, 40}, Case{10.0f, 3.0f, 30}}) {
        World local;
        Object& eye = local.CreateObject("Camera");
        auto& cam = eye.Add<Camera>();
        cam.orthographicSize = c.orthographicSize;
        cam.target = canvas;
        Object& o = local.CreateObject("Square");
        o.SetLocalScale({c.scale, c.scale, 1.0f});
        auto& r = o.Add<SpriteRenderer>();
        r.sprite = UnitSquare();
        r.color = kRed;
        local.Step(0.016f);

        int first = -1, last = -1;
        for (int x = 0; x < canvas->Width(); ++x)
            if (canvas->PixelColor(x, 100).r > 0.5f) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_EQ(last - first + 1, c.span)
            << "size " << c.orthographicSize << " scale " << c.scale;
        EXPECT_EQ(first, 100 - c.span / 2) << "centred, size " << c.orthographicSize;
        int top = -1;
        for (int y = 0; y < canvas->Height() && top < 0; ++y)
            if (canvas->PixelColor(100, y).r > 0.5f) top = y;
        EXPECT_EQ(top, 100 - c.span / 2) << "vertical span, size " << c.orthographicSize;
    }
}

TEST_F(RenderScene, PivotCameraPositionAndMirroring) {
    // Pivot at the lower left: the square lies up and right of its position.
    AddSprite("Corner", {1.0f, 1.0f, 0.0f}, UnitSquare({0.0f, 0.0f}), kRed);
    // A half-red, half-green sprite mirrored by a negative scale.
    Image split(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            uint8_t* p = split.At(x, y);
            p[x < 5 ? 0 : 1] = 255;
            p[3] = 255;
        }
    AddSprite("Mirrored", {-3.0f, 3.0f, 0.0f}, Sprite::FromImage(split, {0.5f, 0.5f}, 10.0f),
              {1, 1, 1, 1}, 0, {-1.0f, 1.0f, 1.0f});
    camera->GetObject().SetLocalPosition({1.0f, 0.0f, 0.0f});  // view moves right by 20 px
    world.Step(0.016f);

    ExpectColor(*canvas, Px(1.5f) - 20, Py(1.5f), kRed);
    ExpectColor(*canvas, Px(0.8f) - 20, Py(1.5f), kBlack);
    ExpectColor(*canvas, Px(1.5f) - 20, Py(0.8f), kBlack);
    ExpectColor(*canvas, Px(-3.3f) - 20, Py(3.0f), kGreen);  // mirrored: green on the left
    ExpectColor(*canvas, Px(-2.7f) - 20, Py(3.0f), kRed);
}

TEST_F(RenderScene, HiddenAndDestroyedSpritesAreNotDrawn) {
    auto& hidden = AddSprite("Hidden", {0.0f, 0.0f, 0.0f}, UnitSquare(), kRed);
    auto& gone = AddSprite("Gone", {2.0f, 0.0f, 0.0f}, UnitSquare(), kRed);
    auto& clear = AddSprite("Clear", {-2.0f, 0.0f, 0.0f}, UnitSquare(), {1, 0, 0, 0});
    auto& off = AddSprite("Off", {0.0f, 2.0f, 0.0f}, UnitSquare(), kRed);
    hidden.GetObject().SetActive(false);
    world.Destroy(gone.GetObject());
    off.SetEnabled(false);
    (void)clear;
    world.Step(0.016f);
    for (float x : {0.0f, 2.0f, -2.0f}) ExpectColor(*canvas, Px(x), Py(0.0f), kBlack);
    ExpectColor(*canvas, Px(0.0f), Py(2.0f), kBlack);
    EXPECT_EQ(world.GetSystem<RenderSystem>().RendererCount(), 1u);  // the clear one stays listed

    hidden.GetObject().SetActive(true);
    off.SetEnabled(true);
    world.Step(0.016f);
    ExpectColor(*canvas, Px(0.0f), Py(0.0f), kRed);
    ExpectColor(*canvas, Px(0.0f), Py(2.0f), kRed);
}

// Changing a sorting order after the first frame re-sorts.
TEST_F(RenderScene, SortingOrderChangesTakeEffect) {
    auto& a = AddSprite("A", {0.0f, 0.0f, 0.0f}, UnitSquare(), kRed, 2);
    AddSprite("B", {0.0f, 0.0f, 0.0f}, UnitSquare(), kBlue, 1);
    world.Step(0.016f);
    ExpectColor(*canvas, Px(0.0f), Py(0.0f), kRed);
    a.sortingOrder = 0;
    world.Step(0.016f);
    ExpectColor(*canvas, Px(0.0f), Py(0.0f), kBlue);
}

// Bands drawn by worker threads meet without seams: the threaded frame equals the
// single-threaded one pixel for pixel.
TEST_F(RenderScene, ThreadedBandsMatchSingleThread) {
    Random random(7);
    for (int i = 0; i < 400; ++i)
        AddSprite("Dot", {random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), 0.0f},
                  i % 7 == 0 ? UnitSquare() : DotSprite(),
                  {random.Value(), random.Value(), random.Value(), random.Range(0.3f, 1.0f)},
                  random.Range(-3, 3), Vec3::One() * random.Range(0.2f, 3.0f));
    auto& system = world.GetSystem<RenderSystem>();
    system.SetThreadCount(1);
    world.Step(0.016f);
    const Image single = canvas->ReadBack();
    system.SetThreadCount(6);
    world.Step(0.016f);
    EXPECT_EQ(canvas->ReadBack().pixels, single.pixels);
}

// Large screen-space draws share their rows out to the render threads: same pixels.
class Backdrop : public ScreenLayer {
public:
    Backdrop() {
        Image image(37, 23);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = static_cast<uint8_t>((i * 37) % 251);
        texture = std::make_unique<Texture>(image);
    }
    void Draw(Canvas& canvas) override {
        canvas.DrawTexture(*texture, {0, 0, 37, 23}, {-3.5f, 2.25f, 190.0f, 171.3f},
                           {1.0f, 0.8f, 0.6f, 0.9f});
        canvas.FillRect({20.5f, 10.0f, 150.0f, 160.0f}, {0.0f, 0.0f, 1.0f, 0.3f});
    }
    std::unique_ptr<Texture> texture;
};

TEST_F(RenderScene, SharedScreenDrawsMatchSingleThread) {
    camera->target = nullptr;
    auto& system = world.GetSystem<RenderSystem>();
    system.SetMainCanvasSize(200, 200);
    Backdrop backdrop;
    system.AddScreenLayer(&backdrop);
    system.SetThreadCount(1);
    world.Step(0.016f);
    const Image single = system.MainCanvas().ReadBack();
    system.SetThreadCount(5);
    world.Step(0.016f);
    EXPECT_EQ(system.MainCanvas().ReadBack().pixels, single.pixels);
    system.RemoveScreenLayer(&backdrop);
}

class Overlay : public ScreenLayer {
public:
    void Draw(Canvas& canvas) override {
        canvas.PushClip({0, 0, 10, 10});
        canvas.FillRect({0, 0, 100, 100}, kGreen);
        canvas.PopClip();
    }
};

TEST_F(RenderScene, ScreenLayersDrawAboveTheWorldOnTheMainCanvas) {
    camera->target = nullptr;  // the main canvas
    auto& system = world.GetSystem<RenderSystem>();
    system.SetMainCanvasSize(200, 200);
    AddSprite("Big", {0.0f, 0.0f, 0.0f}, UnitSquare(), kRed, 100, {10.0f, 10.0f, 1.0f});
    Overlay overlay;
    system.AddScreenLayer(&overlay);
    world.Step(0.016f);
    ExpectColor(system.MainCanvas(), 5, 5, kGreen);
    ExpectColor(system.MainCanvas(), 15, 5, kRed);  // clipped
    system.RemoveScreenLayer(&overlay);
    world.Step(0.016f);
    ExpectColor(system.MainCanvas(), 5, 5, kRed);
}

// Counts its draws and marks the top-left pixel.
class CountingLayer : public ScreenLayer {
public:
    int draws = 0;
    void Draw(Canvas& canvas) override {
        ++draws;
        canvas.PushClip({0, 0, 1, 1});
        canvas.Clear(kBlue);
        canvas.PopClip();
    }
};

TEST_F(RenderScene, OnDemandDrawsOnlyTheFramesThatAreRead) {
    camera->target = nullptr;
    auto& system = world.GetSystem<RenderSystem>();
    system.SetMainCanvasSize(200, 200);
    system.SetDrawOnDemand(true);
    SpriteRenderer& red = AddSprite("Red", {-3.0f, 0.0f, 0.0f}, UnitSquare(), kRed);
    CountingLayer layer;
    system.AddScreenLayer(&layer);
    for (int i = 0; i < 5; ++i) world.Step(0.016f);
    EXPECT_EQ(layer.draws, 0);

    // The reader sees the latest frame, drawn once however often it asks.
    red.GetObject().SetLocalPosition({3.0f, 0.0f, 0.0f});
    world.Step(0.016f);
    system.DrawIfStale();
    system.DrawIfStale();
    EXPECT_EQ(layer.draws, 1);
    ExpectColor(system.MainCanvas(), Px(3.0f), Py(0.0f), kRed);
    ExpectColor(system.MainCanvas(), Px(-3.0f), Py(0.0f), kBlack);

    // A resize clears the canvas, so it must be drawn again.
    system.SetMainCanvasSize(100, 100);
    system.DrawIfStale();
    EXPECT_EQ(layer.draws, 2);
    ExpectColor(system.MainCanvas(), 0, 0, kBlue);

    system.SetDrawOnDemand(false);
    world.Step(0.016f);
    EXPECT_EQ(layer.draws, 3);
    system.RemoveScreenLayer(&layer);
}

TEST_F(RenderScene, ConfettiBurstFliesFadesAndEnds) {
    Object& o = world.CreateObject("Confetti");
    auto& fx = o.Add<ParticleSystem>();
    fx.count = 300;
    fx.lifetimeMin = fx.lifetimeMax = 1.0f;
    fx.speedMin = fx.speedMax = 0.0f;
    fx.gravity = 0.0f;
    fx.sizeMin = fx.sizeMax = 0.5f;
    fx.spinMin = fx.spinMax = 0.0f;
    fx.colors = {kGreen};
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 300u);
    world.Step(0.1f);
    ExpectColor(*canvas, Px(0.0f), Py(0.0f), kGreen, 0.05f);

    // Past fadeStart the quads are fading: overlapped 300 deep they still read green, so
    // check one quad alone.
    fx.count = 1;
    fx.Play();
    world.Step(0.7f);  // life 0.7 of 1.0: alpha (1 - 0.1 / 0.4) = 0.75
    EXPECT_NEAR(canvas->PixelColor(Px(0.0f), Py(0.0f)).g, 0.75f, 0.03f);
    world.Step(0.35f);
    EXPECT_FALSE(fx.IsPlaying());
    ExpectColor(*canvas, Px(0.0f), Py(0.0f), kBlack);
}

TEST_F(RenderScene, ConfettiFallsUnderGravity) {
    Object& o = world.CreateObject("Confetti");
    o.SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& fx = o.Add<ParticleSystem>();
    fx.count = 50;
    fx.speedMin = fx.speedMax = 0.0f;
    fx.drag = 0.0f;
    fx.gravity = 10.0f;
    fx.lifetimeMin = fx.lifetimeMax = 5.0f;
    fx.sizeMin = fx.sizeMax = 0.3f;
    fx.colors = {kRed};
    fx.Play();
    for (int i = 0; i < 50; ++i) world.Step(0.01f);  // 0.5 s: about 1.25 units down
    EXPECT_LT(canvas->PixelColor(Px(0.0f), Py(3.0f)).r, 0.1f);
    EXPECT_GT(canvas->PixelColor(Px(0.0f), Py(1.75f)).r, 0.5f);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A mask over world x, y in [-2, 2] covering only x < 0, in texels of half a unit.
std::shared_ptr<const RegionMask> LeftHalfMask() {
    auto mask = std::make_shared<RegionMask>();
    mask->origin = {-2.0f, -2.0f};
    mask->cell = 0.5f;
    mask->width = mask->height = 8;
    mask->alpha.assign(64, 0);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 4; ++i) mask->alpha[static_cast<size_t>(j * 8 + i)] = 255;
    return mask;
}

TEST_F(RenderScene, MaskedSpritesShowOnlyOverTheirRegion) {
    const auto mask = LeftHalfMask();
    SpriteRenderer& region = AddSprite("Region", {}, UnitSquare(), kRed, 0, {4.0f, 4.0f, 1.0f});
    region.mask = mask;
    // Small (drawn from a resampled copy) and large (wider than the view) sprites alike.
    for (const float scale : {4.0f, 16.0f}) {
        SCOPED_TRACE(scale);
        region.GetObject().SetLocalScale({scale, scale, 1.0f});
        camera->GetObject().SetLocalPosition({});
        world.Step(0.016f);
        ExpectColor(*canvas, Px(-1.0f), Py(0.0f), kRed);
        ExpectColor(*canvas, Px(-1.7f), Py(1.7f), kRed);    // texel centres are exact
        ExpectColor(*canvas, Px(1.0f), Py(0.0f), kBlack);   // the sprite, past the mask
        ExpectColor(*canvas, Px(-1.0f), Py(2.5f), kBlack);  // outside the mask's rectangle
        // The mask stays in the world when the camera moves.
        camera->GetObject().SetLocalPosition({1.0f, 0.0f, 0.0f});
        world.Step(0.016f);
        ExpectColor(*canvas, Px(-2.0f), Py(0.0f), kRed);
        ExpectColor(*canvas, Px(0.0f), Py(0.0f), kBlack);
    }
}

// The view maps onto its viewport: the upper half of the canvas here, 10 pixels per unit
// around (100, 50); drawing, masks and both conversions agree.
TEST_F(RenderScene, AViewportMovesAndScalesTheView) {
    const auto mask = LeftHalfMask();
    SpriteRenderer& region = AddSprite("Region", {}, UnitSquare(), kRed, 0, {4.0f, 4.0f, 1.0f});
    region.mask = mask;
    AddSprite("Square", {3.0f, 3.0f, 0.0f}, UnitSquare(), kGreen);
    camera->viewport = {0.0f, 0.0f, 1.0f, 0.5f};
    world.Step(0.016f);
    const Vec2 size{200.0f, 200.0f};

    struct Case {
        Vec3 world;
        Vec2 view;
        Color color;
    };
    for (const Case& c : {Case{{-1.0f, 0.0f, 0.0f}, {90.0f, 50.0f}, kRed},
                          Case{{1.0f, 0.0f, 0.0f}, {110.0f, 50.0f}, kBlack},  // past the mask
                          Case{{3.0f, 3.0f, 0.0f}, {130.0f, 20.0f}, kGreen},
                          Case{{0.0f, -4.5f, 0.0f}, {100.0f, 95.0f}, kBlack}}) {
        const Vec2 v = camera->WorldToView(c.world, size);
        EXPECT_NEAR(v.x, c.view.x, 1e-4f);
        EXPECT_NEAR(v.y, c.view.y, 1e-4f);
        const Vec3 back = camera->ViewToWorld(v, size);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        ExpectColor(*canvas, static_cast<int>(v.x), static_cast<int>(v.y), c.color);
    }
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(size), 0.1f);
    // Four units tall at 10 px: the masked region reaches from y 30 to 70.
    ExpectColor(*canvas, 95, 35, kRed);
    ExpectColor(*canvas, 95, 65, kRed);
    ExpectColor(*canvas, 95, 72, kBlack);

    // Back to the whole canvas: 20 pixels per unit around the centre again.
    camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    world.Step(0.016f);
    ExpectColor(*canvas, Px(3.0f), Py(3.0f), kGreen);
    ExpectColor(*canvas, Px(-1.0f), Py(0.0f), kRed);
}

TEST(RegionMask, SamplesBilinearlyAndNothingOutside) {
    const auto mask = LeftHalfMask();
    EXPECT_EQ(mask->Sample(-1.0f, 0.0f), 255u);
    EXPECT_EQ(mask->Sample(0.0f, 0.0f), 128u);  // halfway between two texel centres
    EXPECT_EQ(mask->Sample(1.0f, 0.0f), 0u);
    EXPECT_EQ(mask->Sample(-2.5f, 0.0f), 0u);
    EXPECT_EQ(mask->Sample(std::nanf(""), 0.0f), 0u);

    // Rectangles wholly inside need no sampling, those wholly past it draw nothing; near
    // an edge, bilinear falloff makes them partial.
    using Cover = RegionMask::Cover;
    const struct {
        float left, bottom, right, top;
        Cover want;
    } cases[] = {
        {-1.5f, -1.0f, -0.8f, 1.0f, Cover::Full}, {-0.6f, -1.0f, -0.1f, 1.0f, Cover::Part},
        {-0.5f, 0.0f, 0.5f, 0.5f, Cover::Part},   {0.8f, -1.0f, 1.5f, 1.0f, Cover::None},
        {-1.5f, 1.8f, -1.0f, 2.2f, Cover::Part},  {-1.5f, 2.6f, -1.0f, 3.0f, Cover::None},
        {-9.0f, -9.0f, 9.0f, 9.0f, Cover::Part},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask->Over(c.left, c.bottom, c.right, c.top), c.want)
            << c.left << "," << c.bottom << " to " << c.right << "," << c.top;
}

}  // namespace
}  // namespace Engine
