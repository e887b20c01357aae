#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/GccFalsePositives.h"
#include "sandbox/analytics/EventStore.h"
#include "tests/support/KillDriver.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Sandbox::EventStore;
using Sandbox::StoredRecord;

// Record i is "e{i}" at time i with one parameter i. The driver adds a few records at a time
// and reports the last once Flush has put it on disk; the worker may join or split these
// groups into its own batches.
[[noreturn]] void Driver(const std::string& dir, int32_t first, int reportFd) {
    EventStore store(dir);
    std::mt19937 random(static_cast<unsigned>(first));
    for (int32_t i = first;;) {
        const int32_t group = 1 + static_cast<int32_t>(random() % 20);
        for (int32_t end = i + group; i < end; ++i) {
            StoredRecord r;
            r.timeMicros = i;
            r.session = "kill";
            INKDOTS_GCC_PR105651_BEGIN
            r.name = "e" + std::to_string(i);
            INKDOTS_GCC_PR105651_END
            r.parameters = {{"i", "double", std::to_string(i)}};
            store.Add(std::move(r));
        }
        store.Flush();
        TestSupport::Report(reportFd, i - 1);
    }
}

// The number of records if they are exactly e1..eN, whole and in order; else -1.
int32_t WholePrefix(const std::vector<StoredRecord>& records) {
    for (size_t j = 0; j < records.size(); ++j) {
        const StoredRecord& r = records[j];
        const auto i = static_cast<int64_t>(j + 1);
        INKDOTS_GCC_PR105651_BEGIN
        if (r.timeMicros != i || r.name != "e" + std::to_string(i) || r.session != "kill" ||
            r.parameters.size() != 1 || r.parameters[0].value != std::to_string(i))
            return -1;
        INKDOTS_GCC_PR105651_END
    }
    return static_cast<int32_t>(records.size());
}

TEST(EventStoreUnderKillTest, NoCommittedRecordIsLostNorTornAndTheStoreReopens) {
    const fs::path dir = TestSupport::FreshFolder("event-store-under-kill");
    const int kills = TestSupport::KillsWanted("INKDOTS_SERVICE_KILLS", 40);
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 29, .kills = kills, .waitSpan = std::chrono::microseconds(30000)},
        [&](int32_t first, int fd) { Driver(dir.string(), first, fd); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            TestSupport::LogCapture log;
            int32_t found = -1;
            try {
                found = WholePrefix(EventStore::Read(dir.string(), {}));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "kill " << kill.number << ": " << e.what();
            }
            // Records past the last report may be there too: they were committed unreported.
            const bool sound = found >= kill.reported && log.Lines().empty();
            EXPECT_TRUE(sound) << "kill " << kill.number << ": " << kill.reported
                               << " committed, found " << found << "\n"
                               << log.Text();
            if (!sound) return std::nullopt;
            return found;
        });
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "the store was set aside: " << entry.path();
    std::cout << "event store under kill -9: " << run.kills << " kills, " << run.committed
              << " records committed, " << run.faulted << " lost\n";
}

}  // namespace
