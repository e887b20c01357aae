// The engine's audio: sources, clips and the system that plays them on an output; the
// output here is a fake that records what a device would be asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine/Log.h"

namespace {

using Engine::AudioClip;
using Engine::AudioClipRef;
using Engine::AudioSource;
using Engine::AudioSystem;
using Engine::World;

// Makes a clip of zero samples. The low rate keeps it small: 0.5 s at 100 per second is 50
// samples.
AudioClipRef Clip(float seconds, int rate = 100) {
    return std::make_shared<AudioClip>("test", rate,
                                       std::vector<float>(static_cast<size_t>(seconds * rate)));
}

// Records what the backend is asked to do, as a device would receive it.
struct FakeOutput : Engine::AudioOutput {
    // Kept outside the output, because the AudioSystem takes ownership of that and the test still
    // has to read the record. It must be declared before the World that holds the output.
    struct Log {
        int opened = 0;
        int closed = 0;
        std::vector<std::string> played;  // "voice:clip:loop"
        // Indexed directly by voice number, so a test may open at most eight voices.
        std::vector<bool> playing = std::vector<bool>(8, false);
    };
    explicit FakeOutput(Log& into) : log(into) {}
    // Hands out the count before raising it, so voices are numbered from 0 in the order they are
    // opened.
    int OpenVoice() override { return log.opened++; }
    void CloseVoice(int) override { ++log.closed; }
    void Play(int voice, AudioClip& clip, float, bool loop) override {
        log.played.push_back(std::to_string(voice) + ":" + clip.Name() + ":" +
                             (loop ? "loop" : "once"));
        log.playing[voice] = true;
    }
    void Stop(int voice) override { log.playing[voice] = false; }
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}
    // Follows Play and Stop only; a clip never runs out by itself on this output.
    bool IsPlaying(int voice) const override { return log.playing[voice]; }
    Log& log;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture, so TearDown must put the old one back before the fixture
        // is destroyed.
        oldSink_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            lines_.push_back({level, std::string(line)});
        });
    }
    void TearDown() override { Engine::Log::SetSink(oldSink_); }

    AudioSource& NewSource(World& world) { return world.CreateObject("source").Add<AudioSource>(); }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines_;
    Engine::Log::Sink oldSink_;
};
TEST_F(AudioTest, SilentPlaybackFollowsTheClock) {
    World world;
    AudioSource& source = NewSource(world);
    // No output is set, so only stepped time can end the clip: 0.3 s is short of its 0.5 s, and
    // 0.6 s is past it.
    source.clip = Clip(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    world.Step(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    world.Step(0.3f);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    // 3 s is six times the clip's length, so only the loop keeps it playing.
    for (int i = 0; i < 10; ++i) world.Step(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, OneShotLeavesTheSourcesClip) {
    World world;
    AudioSource& source = NewSource(world);
    AudioClipRef own = Clip(5.0f);
    source.clip = own;
    source.PlayOneShot(Clip(0.2f));
    EXPECT_EQ(source.clip, own);
    EXPECT_TRUE(source.IsPlaying());
    // Past the 0.2 s one-shot but far short of the source's own 5 s clip, so silence here shows
    // that the own clip was never started.
    world.Step(0.25f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, EnableStateDrivesTheMusicSource) {
    World world;
    AudioSource& music = NewSource(world);
    music.clip = Clip(2.0f);
    music.loop = true;
    music.playOnEnable = true;
    // The source was enabled as soon as it was added, before playOnEnable was set. It has to go
    // off and on again for the flag to take effect.
    music.SetEnabled(false);
    music.SetEnabled(true);
    EXPECT_TRUE(music.IsPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();  // a disabled source stays quiet
    EXPECT_FALSE(music.IsPlaying());
    music.SetEnabled(true);
    EXPECT_TRUE(music.IsPlaying());
    // Deactivating the object silences the source just as disabling the component does.
    music.GetObject().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, ListenerPauseStopsTheClockUnlessIgnored) {
    World world;
    AudioSource& paused = NewSource(world);
    AudioSource& ignoring = NewSource(world);
    ignoring.ignoreListenerPause = true;
    paused.clip = ignoring.clip = Clip(0.5f);
    paused.Play();
    ignoring.Play();
    world.GetSystem<AudioSystem>().SetListenerPaused(true);
    // Twice the clip's length: the ignoring source finishes, while the paused one makes no
    // progress.
    world.Step(1.0f);
    EXPECT_TRUE(paused.IsPlaying());
    EXPECT_FALSE(ignoring.IsPlaying());
    world.GetSystem<AudioSystem>().SetListenerPaused(false);
    // The paused source still has its full 0.5 s left, so it plays on after 0.4 s and ends within
    // the next 0.2 s.
    world.Step(0.4f);
    EXPECT_TRUE(paused.IsPlaying());
    world.Step(0.2f);
    EXPECT_FALSE(paused.IsPlaying());
}

TEST_F(AudioTest, EachSourceReusesOneVoiceAndFreesItWhenDestroyed) {
    FakeOutput::Log log;
    World world;
    world.GetSystem<AudioSystem>().SetOutput(std::make_unique<FakeOutput>(log));
    AudioSource& a = NewSource(world);
    AudioSource& b = NewSource(world);
    a.clip = b.clip = Clip(1.0f);
    a.Play();
    a.Play();
    a.PlayOneShot(Clip(0.1f));
    b.Play();
    // Three plays on the first source share voice 0, and the second source gets voice 1.
    // Destroying the first then closes just its own voice.
    EXPECT_EQ(log.opened, 2);
    EXPECT_EQ(log.played.front(), "0:test:once");
    EXPECT_EQ(log.played.back(), "1:test:once");
    world.DestroyImmediate(a.GetObject());
    EXPECT_EQ(log.closed, 1);
}

TEST_F(AudioTest, MusicCarriesOnWhenTheOutputArrivesLate) {
    FakeOutput::Log log;  // outlives the world that holds the output
    World world;
    AudioSource& music = NewSource(world);
    // Given its own name so that the record can tell it from the effect, which is called "test".
    music.clip = std::make_shared<AudioClip>("music", 100, std::vector<float>(100));
    music.loop = true;
    music.Play();
    AudioSource& effect = NewSource(world);
    effect.clip = Clip(3.0f);
    effect.Play();

    world.GetSystem<AudioSystem>().SetOutput(std::make_unique<FakeOutput>(log));
    // Only the looping clip is handed to the new output. The effect, though still within its 3 s,
    // is not started late.
    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(log.played[0], "0:music:loop");
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioTest, ClipsKnowTheirLengthBeforeTheirSamplesAreMade) {
    int made = 0;
    AudioClip clip("lazy", 1000, 1500, [&] {
        ++made;
        return std::vector<float>(10, 0.5f);  // short: padded to the promised length
    });
    // Length comes from the promised count and the rate, 1500 / 1000 = 1.5 s, without calling the
    // maker.
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    EXPECT_FALSE(clip.IsLoaded());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.Samples().size(), 1500u);
    // Answered from the samples already held, so the maker is not called a second time.
    clip.Samples();
    EXPECT_EQ(made, 1);
    clip.UnloadAudioData();
    EXPECT_FALSE(clip.IsLoaded());
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    // After the unload the samples are made again on demand, which brings the count to 2.
    EXPECT_EQ(clip.Samples().size(), 1500u);
    EXPECT_EQ(made, 2);
}
}  // namespace
