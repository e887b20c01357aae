/*
 * Tests the picture chooser against small shell scripts named like the real programs. The fixture
 * points PATH at a folder of its own, so only the scripts a test installs can be found. Each
 * script writes its arguments to a file and answers with a fixed text and exit status, which lets
 * a test check both what was asked and what came back.
 */
#include "app/FileChooser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A PATH holding only a stand-in chooser: a script that records its arguments and answers as
// told.
struct FakeChooser : ::testing::Test {
    // The seed and the test's name keep tests that run side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() /
                   ("chooser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // getenv may give null, and a std::string must not be built from that.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("PATH", dir.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    void Install(const std::string& name, const std::string& answer, int status) {
        const fs::path script = dir / name;
        // The answer stands in single quotes, so the shell prints it unchanged; it must not
        // contain a single quote itself. The script can use only shell built-ins, as PATH has no
        // other programs. The temporary stream closes the file here, since Linux refuses to run a
        // file still open for writing.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"
                              << (dir / "args").string() << "'\nprintf '%s\\n' '" << answer
                              << "'\nexit " << status << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string Args() {
        std::ifstream in(dir / "args");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(FakeChooser, ThePathChosenComesBackAsDataWhateverItHolds) {
    Install("zenity", "/home/me/my $(rm -rf ~) drawing;.png", 0);
    ASSERT_TRUE(App::HasFileChooser());
    const App::ChosenFile chosen = App::ChoosePictureFile();
    ASSERT_TRUE(chosen.path);
    // Had the answer gone through a shell again, the $(...) part would have been run and replaced.
    EXPECT_EQ(*chosen.path, "/home/me/my $(rm -rf ~) drawing;.png");
    EXPECT_EQ(Args(),
              "--file-selection\n--title=Choose a drawing\n"
              "--file-filter=Pictures | *.svg *.png *.jpg *.jpeg\n");
}

TEST_F(FakeChooser, KdialogServesWhenZenityIsMissingAndClosingItChoosesNothing) {
    Install("kdialog", "", 1);
    const App::ChosenFile chosen = App::ChoosePictureFile();
    EXPECT_FALSE(chosen.path);
    EXPECT_EQ(chosen.why, "") << "closing the chooser is no error";
    // 18 is the length of the option's 17 characters and the newline, so only the first argument
    // is compared.
    EXPECT_EQ(Args().substr(0, 18), "--getopenfilename\n");
}

TEST_F(FakeChooser, WithoutAChooserThePlayerIsToldToDropAPicture) {
    EXPECT_FALSE(App::HasFileChooser());
    const App::ChosenFile chosen = App::ChoosePictureFile();
    EXPECT_FALSE(chosen.path);
    EXPECT_EQ(chosen.why, "DRAWINGS_NO_CHOOSER") << "the term that tells the player to drop one";
}

}  // namespace
