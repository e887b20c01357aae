/*
 * Provokes failures in reading and writing PNG files and checks the text of the PngError each one
 * throws, since the message must name the file and the real cause. The write test also checks that
 * a failed write leaves the disk as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/Png.h"

namespace {

namespace fs = std::filesystem;
using Engine::PngError;

// A call that throws nothing yields "(no error)", which holds none of the texts searched for, so
// those checks fail; other exception types pass through.
std::string What(const std::function<void()>& call) {
    try {
        call();
    } catch (const PngError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(PngLimitsTest, AForgedHugeHeaderIsRefusedBeforeItsPixelsAreTaken) {
    // 66 bytes claiming 16384 x 16384: decoding it would take 1 GiB.
    const std::string forged = std::string(INKDOTS_TEST_FIXTURES) + "/damaged/forged-16384.png";
    const std::string snapshot = What([&] { Engine::ReadPngFile(forged, 250); });
    EXPECT_NE(snapshot.find("unsupported size 16384 x 16384 (at most 250 x 250)"),
              std::string::npos)
        << snapshot;
    EXPECT_NE(snapshot.find(forged), std::string::npos) << snapshot;
    // The same file passes the header check of the general limit only to fail on its data.
    EXPECT_NE(What([&] { Engine::ReadPngFile(forged, 16); }).find("at most 16 x 16"),
              std::string::npos);
}

TEST(PngLimitsTest, AFailedReplaceReportsItsRealCause) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "png-limits";
    fs::remove_all(dir);
    // A directory with something in it stands at the target path, so the finished file cannot be
    // moved over it.
    fs::create_directories(dir / "level_1.png" / "taken");
    const std::string target = (dir / "level_1.png").string();
    const std::string what = What([&] { Engine::WritePngFile(target, Engine::Image(4, 4)); });
    EXPECT_NE(what.find("cannot replace " + target), std::string::npos) << what;
    EXPECT_EQ(what.find("Success"), std::string::npos) << what;
    EXPECT_TRUE(fs::is_directory(dir / "level_1.png" / "taken"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

}  // namespace
