/*
 * Checks the synthesised sounds as raw samples: the finished clips for length, loudness and range,
 * the two loops for a smooth seam, and two generators for repeatable output. Each test makes its
 * own samples from a sample rate, so no state is shared and the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/GameSounds.h"
#include "app/Synth.h"

namespace {

TEST(SynthTest, EverySoundHasItsLengthAndStaysInRange) {
    constexpr int kRate = 22050;
    const App::GameSounds sounds = App::MakeGameSounds(kRate);
    struct Case {
        Engine::AudioClipRef clip;
        float seconds;
    };
    const Case cases[] = {{sounds.drawing, App::Synth::kDrawingLoopSeconds},
                          {sounds.layerDone, App::Synth::kLayerDoneSeconds},
                          {sounds.complete, App::Synth::kFanfareSeconds},
                          {sounds.button, App::Synth::kClickSeconds},
                          {sounds.coin, App::Synth::kCoinSeconds},
                          {sounds.music, App::Synth::kMusicLoopSeconds}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->Name());
        // The tolerance is about two samples: 1e-4 s at 22050 Hz is 2.2.
        EXPECT_NEAR(c.clip->Length(), c.seconds, 1e-4);
        const std::vector<float>& s = c.clip->Samples();
        double energy = 0.0;
        float peak = 0.0f;
        for (float v : s) {
            // A NaN would not show in the peak, because std::max keeps its first argument when the
            // comparison is false.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        // The mean square, so the floor is an RMS of about 0.003; an empty clip gives 0/0, which
        // fails too.
        EXPECT_GT(energy / s.size(), 1e-5);  // audible
        EXPECT_LE(peak, 0.7f);               // soft, and far from clipping
    }
    EXPECT_GE(sounds.music->Length(), 10.0f);
    EXPECT_LE(sounds.music->Length(), 20.0f);
}

TEST(SynthTest, LoopsJoinWithoutAClick) {
    constexpr int kRate = 22050;
    for (auto make : {App::Synth::DrawingLoop, App::Synth::MusicLoop}) {
        const std::vector<float> s = make(kRate);
        ASSERT_GT(s.size(), 2u);
        // The step across the seam is no larger than the largest step inside the loop.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
        // The absolute limit catches a loop that has a large step inside as well, which would let
        // the check above pass.
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
    }
}

TEST(SynthTest, SoundsAreTheSameEveryRun) {
    EXPECT_EQ(App::Synth::DrawingLoop(8000), App::Synth::DrawingLoop(8000));
    EXPECT_EQ(App::Synth::ButtonClick(8000), App::Synth::ButtonClick(8000));
}
}  // namespace
