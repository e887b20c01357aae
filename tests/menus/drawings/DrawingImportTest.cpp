#include "menus/drawings/DrawingImport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What the worker saw, kept alive by the test past the import's end.
struct Seen {
    // Atomic because the worker writes these while the test thread reads them.
    std::atomic<bool> started{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
};

// An importer as slow as a huge picture: it works until it is cancelled (or, so a fault
// cannot hang the run, for ten seconds), and answers with its path as the title.
Item::DrawingImport::Importer Slow(std::shared_ptr<Seen> seen, const std::string& slowPath) {
    // The lambda holds its own shared_ptr, so Seen stays valid for as long as the importer exists.
    return [seen, slowPath](const std::string& path, double, const std::atomic<bool>& cancel) {
        Item::ImportedDrawing out;
        out.title = path;
        // Other paths answer at once, which lets one importer play both the slow and the quick
        // picture.
        if (path != slowPath) return out;
        seen->started = true;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!cancel && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        seen->cancelled = cancel.load();
        seen->finished = true;
        return out;
    };
}

// Waits for at least five seconds before giving up. The ASSERT leaves only this helper, not the
// test that called it.
void AwaitStart(const Seen& seen) {
    for (int i = 0; i < 5000 && !seen.started; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(seen.started);
}

TEST(DrawingImport, EndingMidImportCancelsTheWorkerAndWaitsForIt) {
    auto seen = std::make_shared<Seen>();
    {
        Item::DrawingImport import(Slow(seen, "huge.png"));
        import.Request("huge.png", 0.0);
        AwaitStart(*seen);
        EXPECT_TRUE(import.Busy());
        EXPECT_FALSE(import.Take()) << "the frame asks and goes on";
    }
    // Read straight after the scope ends, with no polling, so the destructor itself must have
    // waited for the worker.
    EXPECT_TRUE(seen->finished) << "the worker outlived its import";
    EXPECT_TRUE(seen->cancelled) << "it stopped because it was told to";
}

TEST(DrawingImport, ANewerAskCancelsTheRunningImportAndIsAnswered) {
    auto seen = std::make_shared<Seen>();
    Item::DrawingImport import(Slow(seen, "slow.png"));
    import.Request("slow.png", 0.0);
    // The slow import must be running before the second request, or there would be nothing to
    // cancel.
    AwaitStart(*seen);
    import.Request("quick.png", 0.5);
    std::optional<Item::ImportedDrawing> answer;
    for (int i = 0; i < 5000 && !answer; ++i) {
        answer = import.Take();
        if (!answer) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->title, "quick.png") << "the stale answer is dropped";
    // The importer never sets `simplify`, so the value has to be carried over from the request.
    EXPECT_EQ(answer->simplify, 0.5);
    EXPECT_TRUE(seen->cancelled);
    EXPECT_FALSE(import.Busy());
}

TEST(DrawingImport, AnImporterThatThrowsIsAnsweredWithItsTerm) {
    Item::DrawingImport import(
        [](const std::string&, double, const std::atomic<bool>&) -> Item::ImportedDrawing {
            // An exception that escaped the worker thread would end the whole process, so it has
            // to come back as an answer.
            throw std::runtime_error("boom");
        });
    import.Request("any.png", 0.0);
    std::optional<Item::ImportedDrawing> answer;
    for (int i = 0; i < 5000 && !answer; ++i) {
        answer = import.Take();
        if (!answer) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->whyTerm, Item::DrawingImport::kFailedTerm);
}

}  // namespace
