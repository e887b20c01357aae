/*
 * Checks where pictures are saved, which name a new file gets and which leftover temporaries a
 * write clears away. The fixture gives each test a folder of its own and points HOME and PATH into
 * it, so the lookup meets a scripted xdg-user-dir or none at all. These settings belong to the
 * whole process, so the constructor saves them before changing them and the destructor puts them
 * back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// HOME, PATH and the pictures setting of the test's own, put back when it ends.
class PicturesFolderTest : public ::testing::Test {
protected:
    PicturesFolderTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(INKDOTS_OUTPUT_DIR) / "files" / info->name();
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::create_directories(root / "bin");
        Keep("HOME");
        Keep("PATH");
        Keep("INKDOTS_PICTURES_DIR");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("PATH", (root / "bin").c_str(), 1);
        ::unsetenv("INKDOTS_PICTURES_DIR");
    }
    ~PicturesFolderTest() override {
        for (const auto& [name, value] : saved)
            if (value.first)
                ::setenv(name.c_str(), value.second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    // The flag tells a variable that was unset from one set to an empty string, so the destructor
    // can unset the first and restore the second. The text is copied because a later setenv may
    // invalidate the pointer from getenv.
    void Keep(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        saved.push_back({name, {v != nullptr, v ? v : ""}});
    }
    // An xdg-user-dir that answers `answer`.
    void FakeTool(const std::string& answer) {
        const fs::path tool = root / "bin" / "xdg-user-dir";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run. It names /bin/sh in full because PATH holds only the test's own bin
        // folder.
        std::ofstream(tool) << "#!/bin/sh\necho '" << answer << "'\n";
        ::chmod(tool.c_str(), 0755);
    }

    fs::path root;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved;
};

TEST_F(PicturesFolderTest, TheDesktopsAnswerElseHomePictures) {
    EXPECT_EQ(Platform::PicturesFolder(), (root / "home" / "Pictures").string()) << "no tool";
    FakeTool("/srv/photos/Bilder");
    EXPECT_EQ(Platform::PicturesFolder(), "/srv/photos/Bilder");
    FakeTool((root / "home").string());  // no pictures folder set: the tool answers home
    EXPECT_EQ(Platform::PicturesFolder(), (root / "home" / "Pictures").string());
    FakeTool("relative/path");
    EXPECT_EQ(Platform::PicturesFolder(), (root / "home" / "Pictures").string());
    ::setenv("INKDOTS_PICTURES_DIR", "/tmp/elsewhere", 1);
    EXPECT_EQ(Platform::PicturesFolder(), "/tmp/elsewhere");
}

TEST_F(PicturesFolderTest, ANewFileTakesTheNextFreeNameAndAPlainOne) {
    const std::string folder = (root / "out").string();
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // The fixture has not made this folder, so the write has to create it.
    EXPECT_EQ(Platform::WriteNewFile(folder, "Cat", ".png", bytes), folder + "/Cat.png");
    EXPECT_EQ(Platform::WriteNewFile(folder, "Cat", ".png", {9}), folder + "/Cat (2).png");
    EXPECT_EQ(fs::file_size(folder + "/Cat.png"), 3u) << "the first is untouched";
    // Slashes become underscores and the leading dots go, so "../up/.." turns into "_up_.." and
    // ".png" follows. The file stays inside the folder and is not hidden.
    EXPECT_EQ(Platform::WriteNewFile(folder, "../up/..", ".png", bytes), folder + "/_up_...png");
    EXPECT_EQ(Platform::WriteNewFile(folder, "", ".png", bytes), folder + "/picture.png");
}

TEST_F(PicturesFolderTest, OnlyTheTemporariesOfAGoneWriterAreRemoved) {
    const fs::path folder = root / "out";
    fs::create_directories(folder);
    // A process id that is no longer running: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    // _exit ends the child at once, without running the exit handlers and buffered output it
    // inherited from the test process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = ".inkdots-export-" + std::to_string(gone) + "-a1b2c3";
    const std::string running = ".inkdots-export-" + std::to_string(::getpid()) + "-d4e5f6";
    // The third name has the prefix but "x" where the process id belongs, so it cannot be tied to
    // a gone writer and must stay.
    for (const std::string& name : {stale, running, std::string(".inkdots-export-x-1"),
                                    std::string(".hidden"), std::string("Dog.png")})
        std::ofstream(folder / name) << "half";
    Platform::WriteNewFile(folder.string(), "Cat", ".png", {1, 2, 3});
    EXPECT_FALSE(fs::exists(folder / stale));
    for (const char* kept : {".inkdots-export-x-1", ".hidden", "Dog.png"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_TRUE(fs::exists(folder / running)) << "a writer still at work keeps its file";
    EXPECT_EQ(fs::status(folder / "Cat.png").permissions() & fs::perms::others_read,
              fs::perms::others_read);
}

}  // namespace
