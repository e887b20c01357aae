/*
 * Runs the root object through whole launches and checks the version bookkeeping, the data wipe
 * and the log switch it performs at start. Each launch builds a fresh world, while a SQLite store
 * installed by the fixture stays open across launches, so what one launch saves is what the next
 * one finds. Results are read through GameData after the world is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "frame/root/RootManager.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace {

using Data::GameData;
using Engine::World;
using PluginManager::RootManager;

// One launch: a loading scene with the root object, stepped for a couple of frames.
void Launch(const std::string& version, bool deleteData = false, bool disableLog = false) {
    Platform::App().version = version;
    World w;
    w.RegisterScene("loading", [&](World& world) {
        auto& root = world.CreateObject("RootManager").Add<RootManager>();
        root.deleteData = deleteData;
        root.disableLog = disableLog;
    });
    w.LoadScene("loading");
    // The first step builds the requested scene and the second runs the starts of its components.
    w.Step(1.0f / 60.0f);
    w.Step(1.0f / 60.0f);
}

class RootManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Under this build's output, so runs of other checkouts never share it.
        dir_ = std::filesystem::path(INKDOTS_OUTPUT_DIR) / "root" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted run may have left, so the first launch meets an empty store.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        store_ = std::make_unique<Engine::Prefs::SqlitePreferenceStore>(dir_.string());
        Platform::PrefsSlot::Install(store_.get());
        savedVersion_ = Platform::App().version;
    }
    void TearDown() override {
        Platform::PrefsSlot::Install(nullptr);
        Platform::App().version = savedVersion_;
        // The log switch is global and a launch with disableLog turns it off, so later tests would
        // run silent without this.
        Engine::Log::SetEnabled(true);
        // Closes the database before its folder is removed.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine::Prefs::SqlitePreferenceStore> store_;
    std::string savedVersion_;
};

}  // namespace

TEST_F(RootManagerTest, FirstLaunchSameVersionAndUpdate) {
    Launch("1.0.0");
    EXPECT_EQ(GameData::Version(), "100");
    EXPECT_TRUE(GameData::NewInstall());
    EXPECT_FALSE(GameData::FirstPlay());

    GameData::SetCoin(7);
    Launch("1.0.0");
    EXPECT_EQ(GameData::Version(), "100");
    EXPECT_TRUE(GameData::NewInstall()) << "an unchanged version changes nothing";

    Launch("1.1.0");
    EXPECT_EQ(GameData::Version(), "110");
    // FirstPlay was cleared by the first launch, so a version change now counts as an update and
    // not as a new install.
    EXPECT_FALSE(GameData::NewInstall());
    EXPECT_FALSE(GameData::FirstPlay());
    EXPECT_EQ(GameData::Coin(), 7);
}

TEST_F(RootManagerTest, DeleteDataWipesEveryValueAtStart) {
    GameData::SetCoin(50);
    GameData::SetLevel(9);
    Launch("1.0.0", /*deleteData=*/true);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_EQ(GameData::Level(), 1);
    // The version is back at its default as well, so nothing writes it again after the wipe in
    // that launch.
    EXPECT_EQ(GameData::Version(), "none");
}

TEST_F(RootManagerTest, DisableLogSilencesTheRun) {
    std::vector<std::string> lines;
    auto old =
        Engine::Log::SetSink([&](Engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    Launch("1.0.0", false, /*disableLog=*/true);
    // Logged after the world is gone, to show that the silence outlasts the launch.
    Engine::Log::Error("after");
    Engine::Log::Warning("after");
    // The sink captures a local by reference and must be replaced before the test returns.
    Engine::Log::SetSink(old);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RootManagerTest, RootCreatedFirstClearsFirstPlayEvenWithALaterVersionCheck) {
    // A later component of the loading scene that repeats the version check without touching
    // FirstPlay must find nothing to do when the root ran first.
    struct LaterCheck : Engine::Component {
        void Awake() override {
            const std::string v = RootManager::VersionWithoutDots();
            if (v != GameData::Version()) {
                GameData::SetVersion(v);
                GameData::SetNewInstall(GameData::FirstPlay());
            }
        }
    };
    Platform::App().version = "1.0.0";
    {
        World w;
        w.RegisterScene("loading", [](World& world) {
            // Creation order matters: the root's check runs first and stores "100", so the later
            // check finds equal versions and skips its branch.
            world.CreateObject("RootManager").Add<RootManager>();
            world.CreateObject("Loading").Add<LaterCheck>();
        });
        w.LoadScene("loading");
        // One step is enough, since the later check sits in Awake and needs no start.
        w.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(GameData::FirstPlay());
    EXPECT_TRUE(GameData::NewInstall());
}
