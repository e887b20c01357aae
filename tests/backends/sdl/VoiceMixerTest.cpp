/*
 * Tests the mixer by pulling frames from it by hand, with no audio device. Voices are opened,
 * given short clips with easily told values, and mixed into an interleaved stereo buffer. Each Mix
 * call moves the playing voices forward, so the order and length of the calls decide which samples
 * come next.
 */
#include "backends/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Backend {
namespace {

VoiceMixer::Samples Ramp(std::vector<float> values) {
    return std::make_shared<const std::vector<float>>(std::move(values));
}

// The left channel of `frames` mixed frames (the right one is the same, checked too).
std::vector<float> MixLeft(VoiceMixer& mixer, size_t frames) {
    // The buffer starts at 9, outside the range of a mix, so a Mix that added to it or left frames
    // untouched would show.
    std::vector<float> out(frames * 2, 9.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "frame " << i;
        left.push_back(out[i * 2]);
    }
    return left;
}

TEST(VoiceMixer, PlaysOnceOrLoopsThenFallsSilent) {
    VoiceMixer mixer;
    const int once = mixer.Open();
    const int loop = mixer.Open();
    mixer.Play(once, Ramp({0.1f, 0.2f, 0.3f}), 1.0f, false);
    mixer.Play(loop, Ramp({0.01f, 0.02f}), 0.5f, true);
    const std::vector<float> got = MixLeft(mixer, 5);
    // The loop plays at half volume: frame 0 is 0.1 + 0.01 * 0.5 = 0.105. From frame 3 the first
    // voice has ended and the loop is heard alone, 0.02 * 0.5 = 0.01, then it wraps to 0.005.
    const std::vector<float> want{0.105f, 0.21f, 0.305f, 0.01f, 0.005f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << i;
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(VoiceMixer, PauseHoldsThePlaceAndLoudVoicesClamp) {
    VoiceMixer mixer;
    const int a = mixer.Open();
    const int b = mixer.Open();
    mixer.Play(a, Ramp({0.9f, 0.8f, 0.7f}), 1.0f, false);
    mixer.Play(b, Ramp({0.9f, -0.9f, -0.9f}), 1.0f, false);
    // 0.9 + 0.9 = 1.8 is clamped to 1.
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{1.0f}));
    mixer.SetPaused(a, true);
    EXPECT_TRUE(mixer.IsPlaying(a));  // paused mid-clip still counts as playing
    EXPECT_NEAR(MixLeft(mixer, 1)[0], -0.9f, 1e-6f);
    mixer.SetPaused(a, false);
    mixer.SetVolume(a, 0.5f);
    // The paused voice resumes at its second sample, 0.8 * 0.5 = 0.4, while the other has moved on
    // to its third. Had the pause not held the place, 0.7 * 0.5 = 0.35 would be mixed in.
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.4f - 0.9f, 1e-6f);
}

TEST(VoiceMixer, VoicesAreReusedAndGrowBeyondTheTable) {
    VoiceMixer mixer(2);
    const int a = mixer.Open();
    const int b = mixer.Open();
    const int c = mixer.Open();  // the table grows
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // The clip loops, so it cannot end by itself: only Close explains the silence that follows.
    mixer.Play(b, Ramp({0.5f, 0.5f}), 1.0f, true);
    mixer.Close(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.Open(), b);  // reused, and silent until played
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{0.0f}));
    // Calls on voices that are not open change nothing.
    mixer.Play(99, Ramp({1.0f}), 1.0f, false);
    // One index is past the table and one is below it, so both ends of the range check are
    // covered.
    mixer.Play(-1, Ramp({1.0f}), 1.0f, false);
    EXPECT_FALSE(mixer.IsPlaying(99));
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{0.0f}));
}

}  // namespace
}  // namespace Backend
