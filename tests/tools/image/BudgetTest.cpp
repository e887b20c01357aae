// The import's time budget and its cancel flag are seen inside the long stages, not only
// between them: a stage stops where it stands, with part of its work undone, and the picture
// is refused with its reason. The clock is a counter: its reads are the stages' checks.
#include "tools/svg/Budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <memory>
#include <string>

#include "platform/render/Png.h"
#include "tests/tools/image/DrawnPage.h"
#include "tools/image/Drawing.h"
#include "tools/image/LineArt.h"
#include "tools/svg/PictureImporter.h"

namespace {

// The time is up from read `crossAt` on (the budget's own first read, at its making, is 1).
struct CountingClock {
    std::shared_ptr<int> reads = std::make_shared<int>(0);
    int crossAt = INT_MAX;
    Svg::Budget::Clock Clock() const {
        return [reads = reads, crossAt = crossAt] { return ++*reads >= crossAt ? 1e9 : 0.0; };
    }
};

Svg::Budget OneSecond(const CountingClock& clock, const std::atomic<bool>* cancel = nullptr) {
    return Svg::Budget(1.0, cancel, clock.Clock());
}

TEST(ImportBudget, ThresholdStopsPartWayDownThePicture) {
    Photo::Grey grey{64, 400, std::vector<uint8_t>(64 * 400, 255)};
    for (int y = 0; y < grey.height; ++y)
        for (int x = 20; x < 24; ++x) grey.pixels[static_cast<size_t>(y) * 64 + x] = 0;
    auto inkRows = [](const Photo::Ink& ink) {
        int rows = 0;
        for (int y = 0; y < ink.height; ++y) rows += ink.At(21, y) ? 1 : 0;
        return rows;
    };
    ASSERT_EQ(inkRows(Photo::Threshold(grey)), 400);
    // Past the window sums (one look a row), a hundred rows into the marking of ink.
    CountingClock clock;
    clock.crossAt = 1 + 400 + 100;
    const Svg::Budget budget = OneSecond(clock);
    const Photo::Ink ink = Photo::Threshold(grey, budget);
    EXPECT_TRUE(budget.Spent());
    EXPECT_FALSE(budget.Cancelled());
    const int rows = inkRows(ink);
    EXPECT_GT(rows, 50);
    EXPECT_LT(rows, 150) << "the rows below were never looked at";
}

TEST(ImportBudget, SpeckCleaningAndRegionMergingStopPartWay) {
    // A page of 2500 one-pixel specks, and one of as many small enclosed squares of paper.
    Photo::Ink specks{500, 500, std::vector<bool>(500 * 500, false)};
    Photo::Ink boxes{500, 500, std::vector<bool>(500 * 500, false)};
    for (int y = 0; y < 500; y += 10)
        for (int x = 0; x < 500; x += 10) {
            specks.dark[static_cast<size_t>(y + 5) * 500 + x + 5] = true;
            for (int k = 0; k < 5; ++k)
                for (const auto& [px, py] : {std::pair{x + 2 + k, y + 2},
                                             {x + 2 + k, y + 6},
                                             {x + 2, y + 2 + k},
                                             {x + 6, y + 2 + k}})
                    boxes.dark[static_cast<size_t>(py) * 500 + px] = true;
        }
    // Let run, each step looks at the clock some times; with the time up half-way through
    // those looks, part of the page is done and the rest never visited.
    auto halfWay = [](auto step) {
        CountingClock free;
        step(OneSecond(free));
        CountingClock clock;
        clock.crossAt = 1 + (*free.reads - 1) / 2;
        EXPECT_GT(*free.reads, 4);
        return clock;
    };
    {
        Photo::Ink all = specks;
        ASSERT_EQ(Photo::RemoveSpecks(all, 4), 2500);
        const CountingClock clock = halfWay([&](const Svg::Budget& b) {
            Photo::Ink copy = specks;
            Photo::RemoveSpecks(copy, 4, b);
        });
        const Svg::Budget budget = OneSecond(clock);
        const int removed = Photo::RemoveSpecks(specks, 4, budget);
        EXPECT_TRUE(budget.Spent());
        EXPECT_GT(removed, 0);
        EXPECT_LT(removed, 2500) << "the specks below were never visited";
    }
    {
        // Each box holds 9 pixels of paper: every one is merged into the ink when let run.
        Photo::Ink all = boxes;
        ASSERT_EQ(Photo::MergeSmallRegions(all, 16), 0);
        const CountingClock clock = halfWay([&](const Svg::Budget& b) {
            Photo::Ink copy = boxes;
            Photo::MergeSmallRegions(copy, 16, b);
        });
        const Svg::Budget budget = OneSecond(clock);
        Photo::MergeSmallRegions(boxes, 16, budget);
        EXPECT_TRUE(budget.Spent());
        int merged = 0;
        for (int y = 0; y < 500; y += 10)
            for (int x = 0; x < 500; x += 10) merged += boxes.At(x + 4, y + 4) ? 1 : 0;
        EXPECT_GT(merged, 0);
        EXPECT_LT(merged, 2500) << "the boxes below were never visited";
    }
}

TEST(ImportBudget, TheImportersStagesStopInsideTheirLoops) {
    // Three hundred strokes too short for a dot each: stage 2 warns once a shape it reaches.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
    svg += R"(<rect x="10" y="10" width="80" height="80" fill="#f0c020" stroke="#000"/>)";
    for (int i = 0; i < 300; ++i)
        svg += "<path stroke=\"#000\" d=\"M" + std::to_string(12 + (i % 15) * 5) + " " +
               std::to_string(12 + (i / 15) * 4) + " l0.2 0\"/>";
    svg += "</svg>";
    const Svg::Document document = Svg::ParseDocument(svg, "dots.svg", Svg::Reading::Lenient);
    const Svg::ImportResult whole = Svg::ImportPicture(document);
    ASSERT_TRUE(whole.ok) << (whole.errors.empty() ? "" : whole.errors.front());
    ASSERT_GE(whole.warnings.size(), 300u);

    CountingClock clock;
    clock.crossAt = 1 + 100;
    const Svg::ImportResult cut = Svg::ImportPicture(document, {}, OneSecond(clock));
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.refusal.reason, Svg::Reason::TooSlow);
    EXPECT_EQ(cut.refusal.values.at("SECONDS"), "1");
    EXPECT_GT(cut.warnings.size(), 50u);
    EXPECT_LT(cut.warnings.size(), 150u) << "the shapes after the deadline were never sorted";
}

TEST(ImportBudget, APhotoPastItsDeadlineOrCancelledIsRefusedWhereverItStands) {
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(640, 480));
    const std::string bytes(png.begin(), png.end());
    CountingClock free;
    const Svg::Budget freeBudget = OneSecond(free);
    const Photo::DrawingResult whole = Photo::ImportDrawing(bytes, "cat.png", 0.0, &freeBudget);
    ASSERT_TRUE(whole.ok) << whole.why;
    const int reads = *free.reads;
    // A handful of looks would be the stages' ends only.
    ASSERT_GT(reads, 200) << "the stages look at the clock as they go";

    for (const int at : {2, reads / 8, reads / 4, reads / 2, reads * 3 / 4, reads - 1}) {
        CountingClock clock;
        clock.crossAt = at;
        const Svg::Budget budget = OneSecond(clock);
        const Photo::DrawingResult r = Photo::ImportDrawing(bytes, "cat.png", 0.0, &budget);
        EXPECT_FALSE(r.ok) << "time up at look " << at << " of " << reads;
        EXPECT_FALSE(r.level) << at;
        EXPECT_TRUE(r.text.empty()) << at;
        EXPECT_EQ(r.refusal.reason, Svg::Reason::TooSlow) << at << ": " << r.why;
        EXPECT_NE(r.why.find("longer than 1 s"), std::string::npos) << r.why;
    }
    // The cancel flag, turned mid-way by another thread (here: by the clock), is seen as well.
    std::atomic<bool> cancel{false};
    auto reads2 = std::make_shared<int>(0);
    const Svg::Budget cancelled(1.0, &cancel, [reads2, &cancel, half = reads / 2] {
        if (++*reads2 == half) cancel = true;
        return 0.0;
    });
    const Photo::DrawingResult r = Photo::ImportDrawing(bytes, "cat.png", 0.0, &cancelled);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refusal.reason, Svg::Reason::Cancelled) << r.why;
    EXPECT_LE(*reads2, reads / 2 + 1) << "nothing looked at the clock once cancelled";
}

}  // namespace

namespace {

// The tracer cannot be stopped once started: a picture whose ink is nearly all edge (a comb
// of one-pixel lines) is refused before it is handed over, with the slider to try.
TEST(ImportBudget, InkTooBusyToTraceIsRefusedBeforeTheTracer) {
    const int side = 4000;
    Photo::Grey grey{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side, 240)};
    auto dark = [&](int x, int y) { grey.pixels[static_cast<size_t>(y) * side + x] = 0; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; x += 2)
            if (y < 8 || x < 1400 || x > 2600 || y < 1400 || y > 2600) dark(x, y);
    // One closed box of paper in the middle, so the picture has a region to paint.
    for (int k = 1500; k <= 2500; ++k)
        for (int t = 0; t < 10; ++t)
            dark(k, 1500 + t), dark(k, 2490 + t), dark(1500 + t, k), dark(2490 + t, k);
    const Photo::Traced traced = Photo::TraceLineArt(grey, {0.0});
    EXPECT_EQ(traced.refusal.reason, Svg::Reason::TooBusy) << traced.error;
    EXPECT_TRUE(traced.document.shapes.empty());
    EXPECT_NE(traced.error.find("--simplify"), std::string::npos) << traced.error;
}

}  // namespace
