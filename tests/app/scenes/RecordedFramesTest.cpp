// The game's frames as a GPU presenter takes them, at a phone's size: each frame is recorded
// as a draw list and read after the frame, as a window presents it. Every texture the list
// points at must still be whole then, level after level (at this size the kept copies of the
// screen art pass their budget within one frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/GameSceneKit.h"

namespace {

// What a presenter reads of each item: the texture's size and content key, and its pixels
// over the item's source region.
struct Presenter {
    size_t frames = 0;
    size_t textured = 0;
    std::vector<std::string> faults;

    void Present(const Engine::DrawList& list) {
        ++frames;
        for (const Engine::DrawItem& item : list.items) {
            if (!item.texture) continue;
            ++textured;
            const Engine::Texture& t = *item.texture;
            const Engine::RectInt s = item.source;
            const bool fits = t.Width() > 0 && t.Height() > 0 && t.Width() <= 16384 &&
                              t.Height() <= 16384 && s.x >= 0 && s.y >= 0 && s.w > 0 && s.h > 0 &&
                              s.x + s.w <= t.Width() && s.y + s.h <= t.Height();
            if (!fits) {
                if (faults.size() < 10)
                    faults.push_back(Engine::Str("frame ", frames, ": a ", t.Width(), " x ",
                                                 t.Height(), " texture drawn from ", s.x, ",", s.y,
                                                 " ", s.w, " x ", s.h));
                continue;
            }
            t.ContentKey();
            uint32_t sum = 0;
            for (const int y : {s.y, s.y + s.h - 1})
                for (const int x : {s.x, s.x + s.w - 1}) sum += t.Row(y)[x];
            volatile uint32_t read = sum;
            (void)read;
        }
    }
};

TEST(RecordedFramesTest, AtAPhonesSizeEveryTextureOfAFrameIsWholeWhenItIsPresented) {
    PlayKit::Screens screens(nullptr, {}, true, true);
    auto& render = screens.world.GetSystem<Engine::RenderSystem>();
    render.SetMainCanvasSize(1080, 1920);
    render.SetRecordMain(true);
    Presenter gpu;
    screens.afterFrame = [&] {
        if (render.FrameDrawn()) gpu.Present(render.MainList());
    };
    // The play, the praise, the completion panel and the next level's start, three times.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        screens.PlayToCompletion();
        screens.WaitForPanel();
        ASSERT_TRUE(screens.Win().GetObject().ActiveInHierarchy());
        screens.Tap(screens.Win().nextButton);
        screens.Seconds(1.5f);
    }
    screens.afterFrame = nullptr;
    EXPECT_TRUE(gpu.faults.empty()) << gpu.faults.front();
    EXPECT_GT(gpu.frames, 300u);
    EXPECT_GT(gpu.textured, gpu.frames * 10) << "the frames draw the picture and the panels";
}

}  // namespace
