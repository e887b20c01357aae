/*
 * Checks the pen list from two sides. Damaged texts written to a scratch file must each read as an
 * empty list with one logged error, and the shipped list must agree with the shop's offers, the
 * picture files and the animation rig.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenes/HomeScene.h"
#include "app/scenes/SharedAssets.h"
#include "platform/animation.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

TEST(PenListTest, AnEmptyOrDamagedPenListIsOneLineNamingTheFile) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "damaged-pens";
    fs::create_directories(dir);
    // An empty array and an empty object are valid JSON without a pen, 1e400 is beyond the range
    // of a double, and the last text breaks off inside an object.
    const char* texts[] = {"[]", "{}", "7", R"([{"id": 1e400}])", R"([{"id": 1, "body")"};
    for (const char* text : texts) {
        const fs::path file = dir / "pens.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read; opening it again drops the previous text.
        std::ofstream(file) << text;
        TestSupport::LogCapture log;
        EXPECT_TRUE(App::ReadPenList(file.string()).empty()) << text;
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, file.string()), 1u)
            << text << ": " << log.Text();
    }
}

// The shop offers pen i at entry i: each offered pen has its entry in the shipped list, its
// body and tint pictures and its preview loop showing its own picture.
TEST(PenListTest, EveryOfferedPenHasItsPicturesAndItsPreview) {
    const fs::path pens = fs::path(INKDOTS_CONTENT_DIR) / "pens";
    const std::vector<App::PenArt> list = App::ReadPenList((pens / "pens.json").string());
    Engine::World world;
    auto& library = world.GetSystem<Engine::AnimationLibrary>();
    library.LoadFolder(std::string(INKDOTS_CONTENT_DIR) + "/anims");
    const auto rig = library.Find("pen");
    ASSERT_TRUE(rig);
    const std::vector<Data::PriceInfo> offers = App::PenOffers();
    // Stops the test on a mismatch, because the loop counts offers but also indexes the list.
    ASSERT_EQ(list.size(), offers.size()) << "a pen listed but not offered, or offered unlisted";
    for (size_t id = 0; id < offers.size(); ++id) {
        SCOPED_TRACE("pen " + std::to_string(id));
        const App::PenArt& art = list[id];
        EXPECT_EQ(art.id, static_cast<int>(id));
        EXPECT_EQ(art.body, "pen" + std::to_string(id));
        EXPECT_TRUE(fs::exists(pens / (art.body + ".svg")));
        EXPECT_TRUE(fs::exists(pens / (art.tint + ".svg"))) << art.tint;
        const auto* clip = rig->FindAnimation("pen_" + std::to_string(id));
        ASSERT_TRUE(clip);
        ASSERT_FALSE(clip->setup.empty());
        EXPECT_EQ(clip->setup[0].sprite, art.body);
    }
}

}  // namespace
