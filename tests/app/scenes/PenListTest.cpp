/*
 * Writes empty, wrongly shaped and cut-off pen lists to disk and checks that App::ReadPenList
 * returns an empty list and logs exactly one error naming the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenes/SharedAssets.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

TEST(PenListTest, AnEmptyOrDamagedPenListIsOneLineNamingTheFile) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "damaged-pens";
    fs::create_directories(dir);
    // 1e400 is well-formed JSON but too large for a double; the last text breaks off inside an
    // object.
    const char* texts[] = {"[]", "{}", "7", R"([{"id": 1e400}])", R"([{"id": 1, "body")"};
    for (const char* text : texts) {
        const fs::path file = dir / "pens.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(file) << text;
        // A new capture for each text keeps the count of one from including earlier errors.
        TestSupport::LogCapture log;
        EXPECT_TRUE(App::ReadPenList(file.string()).empty()) << text;
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, file.string()), 1u)
            << text << ": " << log.Text();
    }
}

}  // namespace
