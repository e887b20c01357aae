/*
 * Checks the pictures and timelapses a player can save from a finished level. The tests play a
 * level through the real screens or make up a finish record, build a PictureStage from the
 * catalogue and that record, and compare what it renders or saves with the game's snapshot, with
 * another render or with the decoded file. Comparisons across sizes go through Downscale and
 * MeanDifference, which allow for small differences in drawing. Saved files land in a folder
 * inside the test's data directory, set through an environment variable for as long as the fixture
 * lives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "level/picture/PictureRender.h"
#include "platform/render/Png.h"
#include "platform/render/WebpAnimation.h"
#include "play/picture/OriginalColors.h"
#include "play/picture/PictureExport.h"
#include "play/picture/PictureStage.h"
#include "play/record/FinishRecord.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Data::FinishRecord;
using Data::PictureStage;
namespace Export = Data::PictureExport;

// Pictures go to a folder of the test's own.
class PictureExportTest : public PlayKit::SceneTest {
protected:
    PictureExportTest() {
        pictures = dataDir / "Pictures";
        ::setenv("INKDOTS_PICTURES_DIR", pictures.c_str(), 1);
    }
    // The variable belongs to the whole process, so it is removed again or later tests would still
    // save into this folder.
    ~PictureExportTest() override { ::unsetenv("INKDOTS_PICTURES_DIR"); }

    // Sizes, paper colour and dot spacing are read from the running game, so that a difference
    // between stage and snapshot cannot come from different settings.
    static Data::PictureLook LookOf(const PlayKit::Screens& s) {
        Data::PictureLook look;
        look.borderSize = s.Game().borderSize;
        look.colorSize = s.Game().colorSize;
        look.paper = s.Game().cam->backgroundColor;
        look.spacing = s.Game().placer->spacing;
        look.resolution = s.Game().placer->resolution;
        return look;
    }

    std::filesystem::path pictures;
};

// Each pixel of `to` the mean of the pixels of `from` it covers.
Engine::Image Downscale(const Engine::Image& from, int size) {
    // Both images are taken as square, and `from` must be at least as large as `to`; otherwise a
    // pixel could cover nothing and the mean would divide by zero.
    Engine::Image to(size, size);
    const double scale = static_cast<double>(from.width) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Cutting both edges down to whole pixels lets neighbours meet without gap or overlap.
            // From 2048 to 250 the scale is 8.192: pixel 0 covers columns 0 to 7, while pixel 5
            // covers 40 to 48, nine of them.
            const int x0 = static_cast<int>(x * scale), x1 = static_cast<int>((x + 1) * scale);
            const int y0 = static_cast<int>(y * scale), y1 = static_cast<int>((y + 1) * scale);
            double sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    for (int c = 0; c < 4; ++c) sum[c] += from.At(u, v)[c];
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c) to.At(x, y)[c] = static_cast<uint8_t>(sum[c] / n + 0.5);
        }
    return to;
}

// The mean difference of the colour channels, 0-255.
double MeanDifference(const Engine::Image& a, const Engine::Image& b) {
    // Both images must have the same size, since the index runs over the pixels of `a`.
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (i % 4 != 3) sum += std::abs(a.pixels[i] - b.pixels[i]);
    // Three bytes in four are colour, hence 0.75: two pixels hold 8 bytes, 6 of them colour, so a
    // summed difference of 12 gives a mean of 2.
    return sum / (static_cast<double>(a.pixels.size()) * 0.75);
}

TEST_F(PictureExportTest, TheHighResolutionPictureIsTheSnapshotLarger) {
    PlayKit::Screens s(nullptr);
    // Never the picture's own colour: a picture without its record would come out in those.
    const std::vector<size_t> own = Data::OriginalColors(
        *s.assets->catalogue->lvDataList[0], s.Game().placer->lvInfo, INKDOTS_CONTENT_DIR);
    ASSERT_TRUE(s.TraceCurrent());
    // Each round picks a colour for one region and fills it, until the game reports the win.
    for (size_t region = 0; !s.Game().win; ++region) {
        ASSERT_TRUE(s.Ui().colorPicker->ActiveSelf());
        // One step on among the three offers, wrapping round: an original colour of 2 gives 0, so
        // the pick always differs from the original.
        s.Tap(s.Ui().colorItems[(own.at(region) + 1) % 3]);
        ASSERT_TRUE(s.TraceCurrent());
    }
    // The snapshot is read from disk next, so the game is first given time to finish the level and
    // write it.
    s.Seconds(2.0f);
    const Engine::Image snapshot = Engine::ReadPngFile((dataDir / "level_1.png").string());

    PictureStage stage(s.assets->catalogue, 1, FinishRecord::Load(1), LookOf(s));
    ASSERT_TRUE(stage.Built());
    const Engine::Image large = stage.Render(Export::kHighResSize);
    ASSERT_EQ(large.width, 2048);
    const double difference = MeanDifference(Downscale(large, 250), snapshot);
    EXPECT_LT(difference, 2.0);

    // Without a record the stage falls back to the original colours. That render must be more than
    // twice as far from the snapshot, or the small difference above would not prove that the
    // player's colours were used.
    PictureStage original(s.assets->catalogue, 1, std::nullopt, LookOf(s));
    const double unrecorded =
        MeanDifference(Downscale(original.Render(Export::kHighResSize), 250), snapshot);
    EXPECT_GT(unrecorded, 2.0 * difference) << "the record's colours are the ones drawn";
    std::cout << "downscaled difference " << difference << ", without the record " << unrecorded
              << "\n";
}

TEST_F(PictureExportTest, TheSavedPictureIsDrawnFromTheVectorsInThePlayersColours) {
    PlayKit::Screens s(nullptr);
    const auto& level = *s.assets->catalogue->lvDataList[0];
    ASSERT_TRUE(level.picture);
    const std::vector<size_t> own =
        Data::OriginalColors(level, s.Game().placer->lvInfo, INKDOTS_CONTENT_DIR);
    ASSERT_TRUE(s.TraceCurrent());
    for (size_t region = 0; !s.Game().win; ++region) {
        // Two steps on instead of one, which again cannot land on the original colour: 0 gives 2,
        // 1 gives 0, 2 gives 1.
        s.Tap(s.Ui().colorItems[(own.at(region) + 2) % 3]);
        ASSERT_TRUE(s.TraceCurrent());
    }
    s.Seconds(2.0f);
    const std::optional<FinishRecord> record = FinishRecord::Load(1);
    ASSERT_TRUE(record);
    PictureStage stage(s.assets->catalogue, 1, record, LookOf(s));
    const Export::Saved saved = Export::SaveHighRes(stage, "Clean");
    ASSERT_TRUE(saved.ok) << saved.error;
    const Engine::Image image = Engine::ReadPngFile(saved.path);
    // The file must hold exactly what the stage renders from the vectors, pixel for pixel; the
    // comparison with the dots below needs a tolerance.
    EXPECT_EQ(image.pixels, stage.RenderFinished(Export::kHighResSize).pixels);
    // From the snapshot's view, like the dots: the two agree but for the dots' scallops.
    const double difference =
        MeanDifference(Downscale(image, 250), Downscale(stage.Render(Export::kHighResSize), 250));
    EXPECT_LT(difference, 8.0);
    std::cout << "clean against dots, downscaled: " << difference << "\n";
    // And not in the art's own colours.
    EXPECT_NE(image.pixels, Picture::Render(*level.picture, Export::kHighResSize, {}).pixels);
}

TEST_F(PictureExportTest, SavingNeverReplacesAnEarlierPicture) {
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList.push_back(PlayKit::FullLevel());
    PictureStage stage(catalogue, 1, std::nullopt, {});
    const Export::Saved first = Export::SaveHighRes(stage, "Little house");
    const Export::Saved second = Export::SaveHighRes(stage, "Little house");
    // The title tries to climb out of the folder. Its final file name is left open, but its parent
    // must still be the Inkdots folder.
    const Export::Saved sneaky = Export::SaveHighRes(stage, "../../escape");
    ASSERT_TRUE(first.ok && second.ok && sneaky.ok) << first.error << second.error;
    EXPECT_EQ(first.path, (pictures / "Inkdots" / "Little house.png").string());
    EXPECT_EQ(second.path, (pictures / "Inkdots" / "Little house (2).png").string());
    EXPECT_EQ(std::filesystem::path(sneaky.path).parent_path(), pictures / "Inkdots");
    const Engine::Image image = Engine::ReadPngFile(first.path);
    EXPECT_EQ(image.width, 2048);
    EXPECT_EQ(image.height, 2048);
    // The second path does not contain the first, as "(2)" comes before the extension, so one
    // matching log line means the first save was reported once.
    EXPECT_EQ(InfosContaining(first.path), 1u);

    // A folder that cannot be made: a file stands in its place.
    std::filesystem::remove_all(pictures);
    // The parent folder has to be there again for the plain file to be created in it; that file
    // then takes the name the save needs for its folder.
    std::filesystem::create_directories(pictures);
    std::ofstream(pictures / "Inkdots") << "a file";
    const Export::Saved failed = Export::SaveHighRes(stage, "Little house");
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("Inkdots"), std::string::npos) << failed.error;
    EXPECT_EQ(ErrorsContaining("Picture not saved"), 1u);
}

TEST_F(PictureExportTest, ATimelapseRunsFromBlankPaperToTheFinishedPicture) {
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList.push_back(PlayKit::FullLevel());
    FinishRecord record;
    record.level = 1;
    record.colors = {{0.9f, 0.2f, 0.1f, 1.0f}, {0.1f, 0.3f, 0.9f, 1.0f}};
    // Twenty dots are listed: the 13 of the outline, then 23 to 27, then 13 and 14. The stage
    // still counts 23 steps, so dots the record leaves out get a step too.
    record.SetOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 23, 24, 25, 26, 27, 13, 14});
    PictureStage stage(catalogue, 1, record, {});
    // 13 + 5 + 5 dots drawn; auto-drawn layers come with the paint.
    ASSERT_EQ(stage.StepCount(), 23u);

    Export::TimelapseOptions options;
    options.size = 64;
    const size_t frames = Export::TimelapseFrameCount(stage, options);
    EXPECT_EQ(frames, 24u) << "blank paper, then a dot a frame";
    const Engine::DecodedAnimation anim =
        Engine::DecodeWebpAnimation(Export::EncodeTimelapse(stage, options));
    EXPECT_EQ(anim.width, 64);
    EXPECT_EQ(anim.height, 64);
    // In a WebP animation a loop count of 0 means that it repeats without end.
    EXPECT_EQ(anim.loopCount, 0);
    ASSERT_EQ(anim.frames.size(), frames);
    EXPECT_NEAR(anim.durationMs, 8000 + 2000, 300);
    // Blank paper first, the finished picture last.
    const Engine::Image paper = [&] {
        // ShowSteps changes what the stage shows from then on, so the blank paper is rendered and
        // kept before ShowAll brings everything back.
        stage.ShowSteps(0);
        return stage.Render(64);
    }();
    stage.ShowAll();
    EXPECT_LT(MeanDifference(anim.frames.front(), paper), 3.0);
    EXPECT_LT(MeanDifference(anim.frames.back(), stage.Render(64)), 3.0);
    // Paper and finished picture must differ by more than the tolerance used above; otherwise the
    // first and last frame could be swapped and still pass.
    EXPECT_GT(MeanDifference(paper, stage.Render(64)), 3.0);

    // Saved as a new file each time.
    const Export::Saved saved = Export::SaveTimelapse(stage, "Replay", options);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, (pictures / "Inkdots" / "Replay.webp").string());
}

TEST_F(PictureExportTest, TheTimelapseOfTheLargestPictureOfThePackStaysUnderTwoMegabytes) {
    PlayKit::Screens s(nullptr);
    int largest = 0;
    size_t most = 0;
    for (int level = 1; level <= s.assets->totalLevel; ++level) {
        PictureStage stage(s.assets->catalogue, level, std::nullopt, LookOf(s));
        // Levels are counted from 1, and the strict comparison keeps the first of several equally
        // large ones. If no level has a step, `largest` stays 0 and the check after the loop stops
        // the test.
        if (stage.StepCount() > most) most = stage.StepCount(), largest = level;
    }
    ASSERT_GT(largest, 0);
    PictureStage stage(s.assets->catalogue, largest, std::nullopt, LookOf(s));
    const std::vector<uint8_t> bytes = Export::EncodeTimelapse(stage, {});
    // The level and byte count go into the test report as well, so the margin below 2,097,152
    // bytes can be followed while the test passes.
    RecordProperty("level", largest);
    RecordProperty("bytes", static_cast<int>(bytes.size()));
    std::cout << "level " << largest << ", " << most << " dots: " << bytes.size() << " bytes\n";
    EXPECT_LE(bytes.size(), 2u * 1024 * 1024);
}

}  // namespace
