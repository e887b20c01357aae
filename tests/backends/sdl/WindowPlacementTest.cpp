/*
 * Checks where the game's window opens and how its place is kept between runs. The first tests are
 * pure geometry: a fresh window fitted to a display, and a saved one either kept or replaced by a
 * fresh fit. The fixture's tests go through a real file, where a reader returns no place and tells
 * the reason through the error text. An empty error then means that there was simply no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using Backend::ScreenRect;
using Backend::WindowPlace;

TEST(WindowPlacement, ANewWindowIsNineBySixteenInMostOfTheUsableHeightCentred) {
    struct Case {
        ScreenRect usable;
        ScreenRect window;
    };
    // For the laptop, 740 * 0.9 = 666 high and 666 * 9 / 16 = 374 wide after cutting, placed at x
    // = (1366 - 374) / 2 = 496 and y = 28 + (740 - 666) / 2 = 65. In the last case the smallest
    // window is 20 taller than the display, so centring puts y at -10.
    const Case cases[] = {
        // A laptop with a 28-unit panel on top: 90% of 740 high.
        {{0, 28, 1366, 740}, {496, 65, 374, 666}},
        // A portrait phone-shaped screen: the width is what limits.
        {{0, 0, 1080, 1920}, {54, 96, 972, 1728}},
        // A second display to the right keeps its offset.
        {{1920, 0, 1920, 1050}, {2614, 52, 531, 945}},
        // Smaller than the game can show: the smallest window.
        {{0, 0, 200, 300}, {10, -10, 180, 320}},
    };
    for (const Case& c : cases) {
        const ScreenRect w = Backend::FitWindow(c.usable);
        EXPECT_EQ(w, c.window) << c.usable.w << "x" << c.usable.h << " gave " << w.x << "," << w.y
                               << " " << w.w << "x" << w.h;
    }
}

TEST(WindowPlacement, TheSavedPlaceIsKeptOnlyWhereItCanStillBeGrabbed) {
    const std::vector<ScreenRect> displays{{0, 0, 1366, 740}, {1366, 0, 1920, 1080}};
    const ScreenRect fresh = Backend::FitWindow(displays[0]);
    struct Case {
        WindowPlace saved;
        WindowPlace placed;
    };
    // A kept place is returned unchanged, even when it is not 9:16 like the 900 x 600 one. The
    // displays end at x = 1366 + 1920 = 3286, so 5000 lies on neither. A refit goes to the first
    // display.
    const Case cases[] = {
        {{{100, 80, 900, 600}, false}, {{100, 80, 900, 600}, false}},
        // On the second display.
        {{{2000, 100, 540, 960}, true}, {{2000, 100, 540, 960}, true}},
        // Its top edge above the screen: refitted, full screen kept.
        {{{100, -300, 400, 700}, true}, {fresh, true}},
        // A display that is gone.
        {{{5000, 100, 400, 700}, false}, {fresh, false}},
        // Taller than any display now.
        {{{0, 0, 540, 1500}, false}, {fresh, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Backend::PlaceWindow(c.saved, displays), c.placed) << c.saved.rect.x;
    EXPECT_EQ(Backend::PlaceWindow(std::nullopt, displays), (WindowPlace{fresh, false}));
}

class WindowFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test and emptied first, since a file left by an
        // earlier run would break the test that expects none.
        dir_ = fs::path(INKDOTS_OUTPUT_DIR) / "window-file" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "window.ini").string();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller reads it.
    void Write(const std::string& text) { std::ofstream(path_) << text; }

    fs::path dir_;
    std::string path_;
};

TEST_F(WindowFileTest, APlaceWrittenReadsBackAndNoFileIsNoError) {
    std::string error;
    EXPECT_FALSE(Backend::ReadWindowPlace(path_, error));
    EXPECT_EQ(error, "");
    const WindowPlace place{{-40, 25, 405, 720}, true};
    ASSERT_TRUE(Backend::WriteWindowPlace(path_, place, error)) << error;
    EXPECT_EQ(Backend::ReadWindowPlace(path_, error), place);
    EXPECT_EQ(error, "");
    // The new content is written to a file beside the target and renamed over it, so nothing may
    // be left under that name.
    EXPECT_FALSE(fs::exists(path_ + ".new"));
}

TEST_F(WindowFileTest, ADamagedFileSaysWhatAndWhere) {
    struct Case {
        const char* text;
        const char* says;
    };
    // A bad line is named by its number, counted from 1, while a missing name has no line to point
    // at. 99999999999 is all digits but does not fit in 32 bits.
    const Case cases[] = {
        {"x=1\ny=2\nwidth=400\nheight=abc\nfullscreen=0\n", "window.ini:4: height is not"},
        {"x=1\ny=2\nwidth=400\n", "no height"},
        {"x=1\ngarbage\n", "window.ini:2: not a name=value line"},
        {"x=1\ny=2\nwidth=400\nheight=99999999999\nfullscreen=0\n", "window.ini:4: height"},
        {"x=1\ny=2\nwidth=10\nheight=10\nfullscreen=0\n", "too small"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::string error;
        EXPECT_FALSE(Backend::ReadWindowPlace(path_, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(path_), std::string::npos) << error;
    }
}

TEST_F(WindowFileTest, AnEndlessOrOversizedFileIsRefusedAtOnceNamingIt) {
    for (const TestSupport::Hostile kind : TestSupport::kHostileKinds) {
        TestSupport::MakeHostile(path_, kind);
        std::string error;
        EXPECT_FALSE(Backend::ReadWindowPlace(path_, error));
        // Searching backwards from position 0 can match only there, so this asks whether the error
        // starts with the expected text.
        EXPECT_EQ(error.rfind(TestSupport::HostileSays(path_, kind), 0), 0u) << error;
    }
}

TEST_F(WindowFileTest, AFolderThatCannotBeWrittenIsAnError) {
    std::string error;
    EXPECT_FALSE(Backend::WriteWindowPlace((dir_ / "missing" / "window.ini").string(),
                                           {{0, 0, 400, 700}, false}, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
