#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace TestSupport {

// Saved state in memory, a package identifier of the tests' own and a fresh data folder named
// after the running test under the test output folder's `area`; the app's facts and store are
// put back when it goes.
class AppSandbox {
public:
    explicit AppSandbox(const std::string& area, bool shippedContent = false)
        : saved_(Platform::App()) {
        Platform::PrefsSlot::Install(&store);
        Platform::App().packageId = "org.inkdots.test";
        if (shippedContent) Platform::App().contentDir = INKDOTS_CONTENT_DIR;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::path(INKDOTS_OUTPUT_DIR) / area /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Platform::App().dataDir = dataDir.string();
    }
    ~AppSandbox() {
        Platform::PrefsSlot::Install(nullptr);
        Platform::App() = saved_;
    }
    AppSandbox(const AppSandbox&) = delete;
    AppSandbox& operator=(const AppSandbox&) = delete;

    Engine::Prefs::MemoryPreferenceStore store;
    std::filesystem::path dataDir;

private:
    Platform::AppInfo saved_;
};

}  // namespace TestSupport
