/*
 * Checks that the first RunKeeper stays the recorded Instance while later copies drop out, and
 * that none appears unless a scene places it. Registered builders place the keepers; the tests
 * load scenes, step the world and compare Instance with the components still active.
 */
#include "frame/core/RunWide.h"

#include <gtest/gtest.h>

namespace {

using Engine::World;
constexpr float kFrame = 1.0f / 60.0f;

struct RunKeeper : Core::RunWide<RunKeeper> {
    int setting = 0;
    int creations = 0;  // creation steps that went past the duplicate check
    void Awake() override {
        // The base step has to run first, because the IsDuplicate answer is read straight after
        // it.
        RunWide::Awake();
        if (IsDuplicate()) return;
        ++creations;
    }
};

TEST(RunWide, ALaterCopyRemovesItselfAndTheFirstKeepsItsSettingsAcrossScenes) {
    World w;
    RunKeeper* second = nullptr;
    w.RegisterScene(
        "a", [](World& world) { world.CreateObject("keeper").Add<RunKeeper>().setting = 1; });
    w.RegisterScene("b", [&](World& world) {
        second = &world.CreateObject("keeper2").Add<RunKeeper>();
        second->setting = 2;
    });
    w.LoadScene("a");
    w.Step(kFrame);
    RunKeeper* first = RunKeeper::Instance.Get();
    ASSERT_NE(first, nullptr);
    // The second pass loads "b" while it is already the active scene, so another copy with setting
    // 2 meets the kept one.
    for (int entry = 0; entry < 2; ++entry) {
        w.LoadScene("b");
        w.Step(kFrame);
        w.Step(kFrame);
    }
    EXPECT_EQ(RunKeeper::Instance.Get(), first);
    EXPECT_EQ(first->setting, 1);
    EXPECT_EQ(first->creations, 1);
    const auto alive = w.FindAllActive<RunKeeper>();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], first);
}

TEST(RunWide, NothingIsMadeOnDemand) {
    World w;
    w.RegisterScene("empty", [](World&) {});
    w.LoadScene("empty");
    w.Step(kFrame);
    EXPECT_FALSE(RunKeeper::Instance);
    EXPECT_TRUE(w.FindAllActive<RunKeeper>().empty());
}

}  // namespace
