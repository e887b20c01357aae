#include "play/picture/OutlineShows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "app/scenes/GameScene.h"
#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "play/GameUtils.h"
#include "tests/support/GameSceneKit.h"

namespace {

using PlayKit::Line;

constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Paint far from the outline's black, so a dot it covers cannot pass for traced.
constexpr Engine::Color kPaint{0.95f, 0.3f, 0.8f, 1.0f};

// A level built in a world of its own, every dot given its finished look at the game's own
// sizes (outlines traced black, every region painted), and drawn the way its snapshot is
// taken: framed on its dots, at `size` pixels square.
class FinishedLevel {
public:
    FinishedLevel(std::shared_ptr<const Data::LevelData> catalogue, int level) {
        world_.Build([&] {
            placer_ = &world_.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
            placer_->pointPrefab = Pooling::DotTemplate();
            placer_->levelData = std::move(catalogue);
            placer_->spacing = look_.spacing;
            placer_->resolution = look_.resolution;
            camera_ = &world_.CreateObject("Camera").Add<Engine::Camera>();
            camera_->backgroundColor = look_.paper;
        });
        placer_->Load(level);
    }
    bool Built() const { return static_cast<bool>(placer_->levelGo); }
    const PathCreator::LevelInfo& Info() const { return placer_->lvInfo; }
    float DotSize() const { return look_.borderSize.x; }
    size_t OutlineDots() const {
        size_t n = 0;
        for (const auto& layer : Info().layers)
            if (!layer->fillColor && !layer->autoDraw)
                for (const auto& path : layer->pathInfo) n += path.pointList.size();
        return n;
    }

    // Paints and draws; the view it was drawn from goes to `view`.
    Engine::Image Finish(int size, Data::PictureView& view) {
        float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (const auto& layer : Info().layers) {
            Engine::Vec3 scale = layer->fillColor ? look_.colorSize : look_.borderSize;
            Engine::Color color = kBlack;
            if (layer->fillColor) color = layer->autoDraw ? kWhite : kPaint;
            for (const auto& path : layer->pathInfo)
                for (const auto& ref : path.pointList) {
                    Engine::Object& dot = *ref.Get();
                    Core::GameUtils::SetScaleAndColor(dot, scale, color);
                    const Engine::Vec3 p = dot.WorldPosition();
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
        }
        const float side = std::max(maxX - minX, maxY - minY) + look_.borderSize.x;
        view = {{(minX + maxX) / 2, (minY + maxY) / 2}, side / look_.fill / 2};
        camera_->GetObject().SetWorldPosition({view.centre.x, view.centre.y, -10.0f});
        camera_->orthographicSize = view.halfHeight;
        Engine::Canvas canvas(size, size);
        camera_->RenderTo(canvas);
        return canvas.ReadBack();
    }

private:
    Data::PictureLook look_ = App::FinishedPictureLook();
    Engine::World world_;
    PathCreator::PathPlacer* placer_ = nullptr;
    Engine::Camera* camera_ = nullptr;
};

// An outline of 13 dots along y 0, and a region of two rows of paint over x 0..0.6 of it:
// drawn above the outline (layer 0, as colour laid over the line work) it hides the dots it
// reaches; drawn below (the outline first) it hides none.
TEST(OutlineShows, PaintAboveTheOutlineHidesTheDotsItCoversAndPaintBelowNone) {
    struct Case {
        const char* name;
        bool paintOnTop;
        size_t hidden;
    };
    for (const Case c : {Case{"paint below", false, 0}, Case{"paint on top", true, 9}}) {
        SCOPED_TRACE(c.name);
        std::vector<PlayKit::LayerPaths> layers(2);
        PlayKit::LayerPaths& outline = layers[c.paintOnTop ? 1 : 0];
        PlayKit::LayerPaths& paint = layers[c.paintOnTop ? 0 : 1];
        outline.paths.push_back(Line(-0.6f, 0.6f, 0.0f));
        paint.paths.push_back(Line(0.0f, 0.5f, 0.1f, true));
        paint.paths.push_back(Line(0.0f, 0.5f, -0.1f, true));
        auto catalogue = std::make_shared<Data::LevelData>();
        catalogue->lvDataList.push_back(PlayKit::MakeLevel(std::move(layers), 1));
        FinishedLevel level(catalogue, 1);
        ASSERT_TRUE(level.Built());
        ASSERT_EQ(level.OutlineDots(), 13u);
        Data::PictureView view;
        const Engine::Image picture = level.Finish(250, view);
        // Paint dots 0.5 across reach 0.25 past their rows: the outline from x -0.25 on.
        const size_t hidden = Data::HiddenOutlineDots(picture, view, level.Info(), level.DotSize());
        if (c.paintOnTop)
            EXPECT_NEAR(static_cast<double>(hidden), static_cast<double>(c.hidden), 1.0);
        else
            EXPECT_EQ(hidden, 0u);
    }
}

// Every outline dot of every level of the pack shows in its finished picture: nothing drawn
// above the outline covers what the player traced. Drawn at twice the snapshot's size, so
// a dot half covered shows as such.
TEST(OutlineShows, EveryTracedDotOfThePackShowsInItsFinishedPicture) {
    const auto catalogue = std::make_shared<Data::LevelData>(
        Data::LevelCatalogue::Load(std::string(INKDOTS_CONTENT_DIR) + "/levels", 0));
    ASSERT_FALSE(catalogue->lvDataList.empty());
    std::vector<std::string> faulty;
    for (size_t n = 1; n <= catalogue->lvDataList.size(); ++n) {
        FinishedLevel level(catalogue, static_cast<int>(n));
        ASSERT_TRUE(level.Built()) << "level " << n;
        Data::PictureView view;
        const Engine::Image picture = level.Finish(500, view);
        const size_t hidden = Data::HiddenOutlineDots(picture, view, level.Info(), level.DotSize());
        if (hidden > 0)
            faulty.push_back("level " + std::to_string(n) + ": " + std::to_string(hidden) + " of " +
                             std::to_string(level.OutlineDots()) + " outline dots hidden");
    }
    std::string list;
    for (const std::string& f : faulty) list += "\n  " + f;
    EXPECT_TRUE(faulty.empty()) << faulty.size() << " levels hide traced dots:" << list;
}

}  // namespace
