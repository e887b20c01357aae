/*
 * Checks that a machine without an audio device gets a silent world and a single warning per
 * attempt to open one, with log lines caught by the fixture's sink.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/Backend.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "platform/audio.h"
#include "platform/engine/Log.h"

namespace {

using Engine::AudioSystem;
using Engine::World;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything opens audio, so the result does not depend on the sound hardware of
        // the machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldSink_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            lines_.push_back({level, std::string(line)});
        });
    }
    // The sink captures this fixture, so the old one must return before the fixture goes.
    void TearDown() override { Engine::Log::SetSink(oldSink_); }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines_;
    Engine::Log::Sink oldSink_;
};

TEST_F(SdlAudioTest, WithoutADeviceTheWorldIsSilentAfterOneWarning) {
    EXPECT_EQ(Backend::SdlAudioOutput::Open(), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].first, Engine::LogLevel::Warning);
    EXPECT_NE(lines_[0].second.find("silent"), std::string::npos);

    World world;
    Backend::Install(world);
    Backend::Install(world);  // a second install changes nothing and says nothing
    EXPECT_TRUE(world.GetSystem<AudioSystem>().IsSilent());
    // One line from the direct Open above and one from the first Install.
    EXPECT_EQ(lines_.size(), 2u);
}

}  // namespace
