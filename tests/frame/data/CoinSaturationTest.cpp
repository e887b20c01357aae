/*
 * Checks that adding to the coin balance clamps at both ends of int32_t, with an in-memory store
 * installed for the length of each test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace {

using Data::GameData;

class CoinSaturationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::App().packageId = "org.inkdots.game";
        Platform::PrefsSlot::Install(&store);
    }
    void TearDown() override {
        // The slot holds the address of a fixture member, so it is emptied before that member is
        // destroyed.
        Platform::PrefsSlot::Install(nullptr);
        Platform::App() = savedApp;
    }
    Platform::AppInfo savedApp = Platform::App();
    Engine::Prefs::MemoryPreferenceStore store;
};

TEST_F(CoinSaturationTest, AddingCoinsStopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    struct Case {
        int32_t balance, amount, expected;
    };
    const Case cases[] = {
        {100, 10, 110},
        {INT32_MAX - 5, 10, INT32_MAX},  // a forged store near the top
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN + 3, -10, INT32_MIN},
        {-20, 10, -10},
    };
    // Every case sets its own balance first: INT32_MAX - 5 plus 10 would pass the top by 5, so
    // INT32_MAX stays.
    for (const Case& c : cases) {
        GameData::SetCoin(c.balance);
        GameData::AddCoin(c.amount);
        EXPECT_EQ(GameData::Coin(), c.expected) << c.balance << " + " << c.amount;
    }
}

}  // namespace
