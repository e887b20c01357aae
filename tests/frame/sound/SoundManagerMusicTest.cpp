/*
 * Checks that the sound manager applies the saved music setting before a source can start by
 * itself, and that the first manager outlives scene changes. ClipLog stands in for the audio
 * device and writes down the name of each clip that starts. MusicRun wires it into a world with
 * two scenes, each placing its own manager, so the recorded names tell which manager was heard.
 */
#include <gtest/gtest.h>

#include "frame/data/GameData.h"
#include "frame/sound/SoundManager.h"
#include "platform/audio.h"
#include "tests/support/AppSandbox.h"

namespace {

using Engine::World;
constexpr float kFrame = 1.0f / 60.0f;

// Every clip a voice starts, by name.
class ClipLog : public Engine::AudioOutput {
public:
    explicit ClipLog(std::vector<std::string>& plays) : plays_(plays) {}
    int OpenVoice() override { return next_++; }
    void CloseVoice(int) override {}
    void Play(int, Engine::AudioClip& clip, float, bool) override { plays_.push_back(clip.Name()); }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}
    bool IsPlaying(int) const override { return false; }

private:
    std::vector<std::string>& plays_;
    int next_ = 0;
};

// A sound manager as the scene author places it: a looping music source that starts itself.
void PlaceSoundManager(World& world, const std::string& musicClip) {
    auto& manager = world.CreateObject("SoundManager").Add<SoundManager::SoundManager>();
    auto& music = world.CreateObject("Music", &manager.GetObject()).Add<Engine::AudioSource>();
    music.clip = std::make_shared<Engine::AudioClip>(musicClip, 1000, std::vector<float>(100));
    music.loop = true;
    music.playOnEnable = true;
    manager.music = music;
}

struct MusicRun {
    // Declared before the world, and so destroyed after it: the output owned by the world keeps a
    // reference to this list.
    std::vector<std::string> plays;
    World world;
    MusicRun() {
        world.GetSystem<Engine::AudioSystem>().SetOutput(std::make_unique<ClipLog>(plays));
        world.RegisterScene("loading", [](World& w) { PlaceSoundManager(w, "music"); });
        world.RegisterScene("Game", [](World& w) { PlaceSoundManager(w, "music2"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST(SoundManagerMusic, TheSavedSettingIsAppliedBeforeAnyMusicSounds) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        TestSupport::AppSandbox sandbox("sound");
        // Stored before the scene loads, so the manager meets the setting at its start and not as
        // a later change.
        Data::GameData::SetMusic(on);
        MusicRun run;
        run.world.LoadScene("loading");
        run.Frames(3);
        EXPECT_EQ(run.plays, on ? std::vector<std::string>{"music"} : std::vector<std::string>{});
    }
}

TEST(SoundManagerMusic, ADuplicateInALaterSceneMakesNoSoundAndTheFirstPlaysOn) {
    TestSupport::AppSandbox sandbox("sound");
    MusicRun run;
    run.world.LoadScene("loading");
    run.Frames(2);
    SoundManager::SoundManager* first = SoundManager::SoundManager::Existing();
    ASSERT_NE(first, nullptr);
    // The second pass loads the scene that is already current, so another duplicate meets the
    // surviving manager.
    for (int entry = 0; entry < 2; ++entry) {
        run.world.LoadScene("Game");
        run.Frames(3);
    }
    // A sounding duplicate would add "music2", and a restart of the first manager would add a
    // second "music".
    EXPECT_EQ(run.plays, std::vector<std::string>{"music"});
    EXPECT_EQ(SoundManager::SoundManager::Existing(), first);
    EXPECT_EQ(run.world.FindAllActive<SoundManager::SoundManager>().size(), 1u);
}

}  // namespace
