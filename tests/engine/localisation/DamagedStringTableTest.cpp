/*
 * Loads a folder with one good string table and two damaged ones, and checks that each damaged
 * file costs exactly one error line with its full path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

TEST(DamagedStringTableTest, ABadTableIsOneLineNamingItsFileAndTheOthersLoad) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "damaged-strings";
    // Files left by an earlier run would change the counts.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"T_OK": "fine"})";
    // 1e400 is well-formed JSON but too large for a double; de.json lacks its closing brace.
    std::ofstream(dir / "fr.json") << R"({"T_OK": "bien", "T_N": 1e400})";
    std::ofstream(dir / "de.json") << R"({"T_OK": "gut")";
    Engine::World world;
    auto& loc = world.GetSystem<Engine::Localisation>();
    TestSupport::LogCapture log;
    EXPECT_EQ(loc.LoadFolder(dir.string()), 1);
    const auto errors = log.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << log.Text();
    for (const char* file : {"fr.json", "de.json"})
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, (dir / file).string()), 1u) << log.Text();
}

}  // namespace
