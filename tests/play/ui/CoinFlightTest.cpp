/*
 * Checks the coins that fly from a reward to the balance counter, using a bare World with no game
 * scene. Flight builds the panel, its two ends and the counter, and records the counter's text at
 * each landing; the tests then call Fly and step the world by time. They cover the normal flight,
 * one that is held back and then closed half way, and the calm mode with no flight.
 */
#include "play/ui/CoinFlight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace {

using Engine::Object;

struct Flight {
    Engine::World world;
    Item::CoinFlight* flight = nullptr;
    Engine::Label* counter = nullptr;
    Object* to = nullptr;
    std::vector<std::string> shown;  // the counter after each landing
    int landings = 0;

    explicit Flight(bool calm = false) {
        Object& panel = world.CreateObject("Panel");
        Object& from = world.CreateObject("Reward", &panel);
        from.SetLocalPosition({0.0f, -100.0f, 0.0f});
        to = &world.CreateObject("Counter", &panel);
        to->SetLocalPosition({0.0f, 500.0f, 0.0f});
        counter = &to->Add<Engine::Label>();
        flight = &panel.Add<Item::CoinFlight>();
        flight->from = from;
        flight->to = *to;
        flight->counter = *counter;
        flight->calm = calm;
        flight->coinPrefab = [](Engine::World& w, Object* parent) -> Object& {
            Object& coin = w.CreateObject("FlyingCoin", parent);
            coin.Add<Engine::SpriteWidget>();
            return coin;
        };
        // The text is read inside the event, so the recorded values also prove that the counter is
        // updated before landed is raised. The lambda keeps this, so a Flight must stay where it
        // was built.
        flight->landed.Add([this] {
            ++landings;
            shown.push_back(counter->Text());
        });
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number
        // does not lose one: 0.1 seconds gives 6 steps.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    int InTheAir() const {
        int n = 0;
        for (const Object* child : flight->GetObject().Children())
            n += child->Name() == "FlyingCoin" && !child->IsDestroyed() ? 1 : 0;
        return n;
    }
};

TEST(CoinFlightTest, TheCoinsLandOneByOneAndTheCounterCountsEachIn) {
    Flight f;
    f.flight->Fly(10, 57);  // 57 saved, 10 of them still to land
    EXPECT_EQ(f.counter->Text(), "47");
    // Coins leave at delay, then one interval apart; after two and a half intervals the third has
    // left and the fourth has not.
    f.Seconds(f.flight->delay + f.flight->interval * 2.5f);
    EXPECT_EQ(f.InTheAir(), 3) << "taking off in turn";
    EXPECT_EQ(f.landings, 0);
    f.Seconds(3.0f);
    EXPECT_FALSE(f.flight->Flying());
    EXPECT_EQ(f.landings, 10) << "one landing, and one tick, a coin";
    ASSERT_EQ(f.shown.size(), 10u);
    // The counter starts at 57 - 10 = 47, so the landings read 48 up to 57, the saved balance.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.shown[static_cast<size_t>(i)], std::to_string(48 + i));
    EXPECT_EQ(f.InTheAir(), 0);
}

TEST(CoinFlightTest, WhileHeldNothingTakesOffAndClosedMidFlightTheCounterIsRight) {
    Flight f;
    bool covered = true;
    f.flight->held = [&covered] { return covered; };
    f.flight->Fly(10, 20);
    f.Seconds(2.0f);
    EXPECT_EQ(f.InTheAir(), 0) << "a card over the panel holds the coins";
    covered = false;
    // The delay is allowed for again because the wait so far passed while the flight was held.
    f.Seconds(f.flight->delay + 0.3f);
    EXPECT_GT(f.InTheAir(), 0);
    f.flight->GetObject().SetActive(false);
    f.Seconds(0.1f);
    // Closing the panel skips the remaining landings and sets the full balance of 20 at once.
    EXPECT_EQ(f.counter->Text(), "20");
    EXPECT_EQ(f.InTheAir(), 0) << "no coin is left in the air";
    EXPECT_FALSE(f.flight->Flying());
}

TEST(CoinFlightTest, ACalmPlayerSeesTheBalanceAtOnceAndHearsOneCoin) {
    Flight f(/*calm=*/true);
    f.flight->Fly(10, 30);
    EXPECT_EQ(f.counter->Text(), "30");
    // Ten coins make a single landing, raised inside Fly before any frame has run.
    EXPECT_EQ(f.landings, 1);
    f.Seconds(2.0f);
    EXPECT_EQ(f.InTheAir(), 0);
    EXPECT_EQ(f.landings, 1);
}

}  // namespace
