/*
 * Exercises the pool of effect players behind Sound::PlaySound: how players are taken, freed,
 * added and reused, and how the manager treats music and scene changes. Place builds a manager
 * with a chosen pool size and growth rule and runs one frame to start it. Tests then request
 * effects, step the world past the clip lengths, and read the results from the pool and from the
 * list of started clips.
 */
#include <gtest/gtest.h>

#include "tests/support/GameSceneKit.h"

namespace {

using Data::GameData;
using PlayKit::Clip;
using PlayKit::kFrame;
using SoundManager::Sound;
using Effect = SoundManager::Sound::SoundData;

class SoundPoolTest : public PlayKit::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        world.GetSystem<Engine::AudioSystem>().SetOutput(
            std::make_unique<PlayKit::RecordingAudio>(plays));
    }

    // A manager placed in a scene, started by the first frame.
    SoundManager::SoundManager& Place(int amount, bool expand) {
        SoundManager::SoundManager* made = nullptr;
        // All fields are filled in before the Step below, so the manager starts with the requested
        // pool size and clips.
        world.Build([&] {
            Engine::Object& o = world.CreateObject("SoundManager");
            made = &o.Add<SoundManager::SoundManager>();
            made->soundItem = PlayKit::PlayerTemplate();
            made->amount = amount;
            made->shouldExpand = expand;
            // DoneLayer is listed twice on purpose, to show which entry a lookup picks.
            made->soundSources = {{Effect::DoneLayer, done},
                                  {Effect::DoneLayer, Clip("second_done", 0.1f)},
                                  {Effect::Complete, complete}};
            Engine::Object& m = world.CreateObject("Music", &o);
            music = &m.Add<Engine::AudioSource>();
            music->clip = Clip("music", 5.0f);
            music->loop = true;
            music->playOnEnable = true;
            made->music = *music;
        });
        world.Step(kFrame);
        return *made;
    }
    size_t Busy(const SoundManager::SoundManager& m) const {
        size_t n = 0;
        // An active object marks a player in use; a finished player is inactive again but stays in
        // the pool.
        for (const auto& p : m.soundPools) n += p->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    Engine::World world;
    std::vector<std::string> plays;
    // Made on demand, so it can be unloaded and made again.
    Engine::AudioClipRef done = std::make_shared<Engine::AudioClip>(
        "done_layer", 1000, 500, [] { return std::vector<float>(500, 0.0f); });
    Engine::AudioClipRef complete = Clip("complete", 0.5f);
    Engine::AudioSource* music = nullptr;
};

TEST_F(SoundPoolTest, WithSoundOffNothingPlaysAndEveryPlayerStaysFree) {
    GameData::SetSound(false);
    auto& m = Place(2, true);
    Sound::PlaySound(Effect::DoneLayer, false, false);
    EXPECT_EQ(Busy(m), 0u);
    EXPECT_EQ(m.soundPools.size(), 2u);
    // The music source may have logged its own start, so both lists are accepted; an effect name
    // would fail.
    EXPECT_TRUE(plays.empty() || plays == std::vector<std::string>{"music"});
}

TEST_F(SoundPoolTest, AFullPoolThatMayNotGrowDropsTheEffectUntilAPlayerIsFree) {
    auto& m = Place(2, false);
    Sound::PlaySound(Effect::DoneLayer, false, false);
    Sound::PlaySound(Effect::Complete, false, false);
    // Both players are taken by now and the pool may not grow, so this request is lost and not
    // queued.
    Sound::PlaySound(Effect::Complete, false, false);
    EXPECT_EQ(Busy(m), 2u);
    EXPECT_EQ(m.soundPools.size(), 2u);
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "complete"), 1);
    // The first entry of an effect wins.
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "done_layer"), 1);
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "second_done"), 0);
    for (int i = 0; i < 25; ++i) world.Step(kFrame);  // about 0.42 s: both still playing
    EXPECT_EQ(Busy(m), 2u);
    // 25 + 6 = 31 frames come to about 0.517 s, just beyond the 0.5 s clips.
    for (int i = 0; i < 6; ++i) world.Step(kFrame);  // past 0.5 s
    EXPECT_EQ(Busy(m), 0u);
    EXPECT_EQ(m.soundPools[0]->clip, nullptr);
    Sound::PlaySound(Effect::Complete, false, false);
    EXPECT_EQ(Busy(m), 1u);
    // One start from before and one from this request: the dropped one was never made up for.
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "complete"), 2);
}

TEST_F(SoundPoolTest, AnEmptyPoolThatMayGrowMakesOnePlayerAndReusesIt) {
    auto& m = Place(0, true);
    EXPECT_TRUE(m.soundPools.empty());
    // The last argument asks for the clip's samples to be unloaded when the sound has ended, which
    // is checked after the 40 frames below (about 0.67 s).
    Sound::PlaySound(Effect::DoneLayer, false, true);
    ASSERT_EQ(m.soundPools.size(), 1u);
    SoundManager::SoundPool* first = m.soundPools[0].Get();
    EXPECT_EQ(first->GetObject().Parent(), &m.GetObject());
    EXPECT_TRUE(done->IsLoaded());
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(Busy(m), 0u);
    EXPECT_FALSE(done->IsLoaded());  // unloaded once it finished, as asked
    Sound::PlaySound(Effect::Complete, false, false);
    // Growth is allowed here, so an unchanged size and the same pointer show that a free player is
    // preferred to a new one.
    EXPECT_EQ(m.soundPools.size(), 1u);
    EXPECT_EQ(m.soundPools[0].Get(), first);
    // An effect without a clip takes no player.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    // Place gives no entry for Button.
    Sound::PlaySound(Effect::Button, false, false);
    EXPECT_EQ(Busy(m), 0u);
}

TEST_F(SoundPoolTest, MusicFollowsTheStoredSettingAtStartAndEveryWrite) {
    GameData::SetMusic(false);
    Place(1, false);
    EXPECT_FALSE(music->Enabled());
    GameData::SetMusic(true);
    // No frame is stepped between the write and this check, so the change must reach the source
    // during SetMusic itself.
    EXPECT_TRUE(music->Enabled());
    GameData::SetMusic(false);
    EXPECT_FALSE(music->Enabled());
}

TEST_F(SoundPoolTest, TheManagerSurvivesASceneLoadAndALaterCopyRemovesItself) {
    auto& m = Place(1, false);
    world.RegisterScene("next", [this](Engine::World& w) {
        auto& copy = w.CreateObject("SoundManager").Add<SoundManager::SoundManager>();
        // The copy asks for three players and the survivor for one, so the pool size below would
        // reveal a mix-up.
        copy.amount = 3;
        copy.soundItem = PlayKit::PlayerTemplate();
    });
    world.LoadScene("next");
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(SoundManager::SoundManager::Instance(), &m);
    EXPECT_EQ(m.soundPools.size(), 1u);
    Sound::PlaySound(Effect::DoneLayer, false, false);
    // Effects still go to the surviving manager after the load.
    EXPECT_EQ(Busy(m), 1u);
}

}  // namespace
