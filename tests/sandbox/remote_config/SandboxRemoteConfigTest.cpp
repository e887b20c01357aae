// The sandbox remote configuration against a small HTTP server on 127.0.0.1 run by the test.
#include "sandbox/remote_config/SandboxRemoteConfig.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/Services.h"
#include "frame/data/GameData.h"
#include "services/ads/AdsManager.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/LogCapture.h"

namespace {

using Platform::FetchStatus;
using Sandbox::SandboxRemoteConfig;

// Answers every request with one status and body; with `silent` it accepts and never answers.
class LocalServer {
public:
    LocalServer(int status, std::string body, bool silent = false)
        : status_(status), body_(std::move(body)), silent_(silent) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            ++requests_;
            if (silent_) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                          " X\r\nContent-Type: application/json\r\n"
                                          "Content-Length: " +
                                          std::to_string(body_.size()) +
                                          "\r\nConnection: close\r\n\r\n" + body_;
                (void)!write(client, reply.data(), reply.size());
            }
            close(client);
        }
    }

    int status_;
    std::string body_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// Steps the world until the fetch has handed its outcome over (bounded by real time).
bool StepUntil(Engine::World& world, const bool& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        world.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done;
}

Sandbox::RemoteConfigSettings Settings(const std::string& url) {
    Sandbox::RemoteConfigSettings s;
    s.url = url;
    s.connectTimeoutSeconds = 2;
    s.timeoutSeconds = 1;
    s.maxBytes = 4096;
    return s;
}

const char* kDocument = R"({"AdSetting_time_normal": "30,31,32", "AdSetting_play": "3,3,3",
    "AdSetting_level": "3,20,50", "AdSetting_ResumeGame": "1", "Time_ResumeGame": 8,
    "level_show_rate": "5,9"})";

TEST(SandboxRemoteConfig, FetchOutcomes) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool silent;
        FetchStatus outcome;
        const char* logged;  // part of the one error line of a failure
    };
    const std::vector<Case> cases{
        {"success", 200, kDocument, false, FetchStatus::Success, nullptr},
        {"not found", 404, "{}", false, FetchStatus::Failure, "404"},
        {"moved for good", 301, kDocument, false, FetchStatus::Failure, "answered 301, not 200"},
        {"moved for now", 302, kDocument, false, FetchStatus::Failure, "answered 302, not 200"},
        {"created", 201, kDocument, false, FetchStatus::Failure, "answered 201, not 200"},
        {"no content", 204, "", false, FetchStatus::Failure, "answered 204, not 200"},
        {"timeout", 200, "", true, FetchStatus::Failure, "timed out"},
        {"bad JSON", 200, "{\"AdSetting_play\": ", false, FetchStatus::Failure, "not valid JSON"},
        {"not an object", 200, "[1, 2]", false, FetchStatus::Failure, "not a JSON object"},
        {"a value of another kind", 200, R"({"AdSetting_play": [2]})", false, FetchStatus::Failure,
         "\"AdSetting_play\" is not text"},
        {"too large", 200, std::string(5000, ' ') + "{}", false, FetchStatus::Failure,
         "larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        LocalServer server(c.status, c.body, c.silent);
        Engine::World world;
        SandboxRemoteConfig config(world, Settings(server.Url()));
        config.SetDefaults({{"AdSetting_play", std::string("2,2")}, {"AdSetting_ResumeGame", 0}});
        bool done = false;
        config.Fetch([&] { done = true; });
        EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
        ASSERT_TRUE(StepUntil(world, done));
        EXPECT_EQ(config.LastFetchStatus(), c.outcome);
        EXPECT_EQ(server.Requests(), 1);
        config.Activate();
        if (c.outcome == FetchStatus::Success) {
            EXPECT_EQ(config.GetValue("AdSetting_play"), "3,3,3");
            EXPECT_EQ(config.GetValue("Time_ResumeGame"), "8");
            EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
        } else {
            EXPECT_EQ(config.GetValue("AdSetting_play"), "2,2") << "the defaults stay";
            ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
            EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Text();
        }
        EXPECT_EQ(config.GetValue("AdSetting_ResumeGame"),
                  c.outcome == FetchStatus::Success ? "1" : "0");
        EXPECT_EQ(config.GetValue("no such key"), "");
    }
}

TEST(SandboxRemoteConfig, OnlyWebAndFileAddressesAreReadAndNoPasswordIsLogged) {
    TestSupport::LogCapture log;
    Engine::World world;
    SandboxRemoteConfig config(world, Settings("ftp://user:secret@127.0.0.1/config.json"));
    bool done = false;
    config.Fetch([&] { done = true; });
    ASSERT_TRUE(StepUntil(world, done));
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Text().find("secret"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("ftp://127.0.0.1/config.json"), std::string::npos) << log.Text();
}

TEST(SandboxRemoteConfig, TheShippedFileTakesTheFetchedPathOfTheAdvertManager) {
    TestSupport::AppSandbox app{"remoteconfig"};
    const std::string path = std::string(INKDOTS_CONTENT_DIR) + "/remote_config.json";
    Engine::World world;
    SandboxRemoteConfig config(world, Settings(SandboxRemoteConfig::FileUrl(path)));
    App::ServiceInstall install({.remoteConfig = &config});
    PluginManager::AdsManager* ads = nullptr;
    world.Build([&] { ads = &world.CreateObject("AdsManager").Add<PluginManager::AdsManager>(); });
    for (int i = 0; i < 500 && !ads->IsIntervalTimerRunning(); ++i) {
        world.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(ads->IsIntervalTimerRunning()) << "the fetch succeeded and started the interval";
    EXPECT_EQ(ads->Timer_Resume, 5);
    EXPECT_EQ(PluginManager::AdsManager::AdSetting_Resume, 0);
    ASSERT_EQ(ads->SettingPlay.size(), ads->SettingLevel.size());
    ASSERT_EQ(ads->SettingTimeNormal.size(), ads->SettingLevel.size());

    // The pace it sets, on the completion panel's next button with the interval not run out:
    // nothing before level 6, then never more than two in ten levels, and still some.
    std::vector<int> after;
    for (int32_t finished = 1; finished <= 400; ++finished) {
        Data::GameData::SetLevel(finished + 1);
        if (ads->CheckedShowAD(true, false)) after.push_back(finished);
    }
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), 6);
    for (size_t i = 2; i < after.size(); ++i)
        EXPECT_GE(after[i] - after[i - 2], 10) << "three within ten levels, up to " << after[i];
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_LE(after[i] - after[i - 1], 10)
            << "none for more than ten levels after " << after[i - 1];
    // Each interstitial restarts the interval with its band's seconds: long enough that a
    // player of about a minute a level meets the level rule before the clock.
    for (const int32_t seconds : ads->SettingTimeNormal) EXPECT_GE(seconds, 240);
}

TEST(SandboxRemoteConfig, AFileThatIsEndlessOrTooLargeFailsAtOnceAndTheGameCanQuit) {
    const std::filesystem::path dir = std::filesystem::path(INKDOTS_OUTPUT_DIR) / "remote-file";
    std::filesystem::create_directories(dir);
    for (const TestSupport::Hostile kind : TestSupport::kHostileKinds) {
        SCOPED_TRACE(TestSupport::HostileName(kind));
        const std::filesystem::path file = dir / "config #1.json";
        TestSupport::MakeHostile(file, kind);
        TestSupport::LogCapture log;
        Engine::World world;
        SandboxRemoteConfig config(world, Settings(SandboxRemoteConfig::FileUrl(file.string())));
        bool done = false;
        config.Fetch([&] { done = true; });
        ASSERT_TRUE(StepUntil(world, done));
        EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
        EXPECT_NE(log.Text().find(kind == TestSupport::Hostile::Huge
                                      ? file.string() + ": 67108864 bytes, over its limit of 4096"
                                      : TestSupport::HostileSays(file, kind)),
                  std::string::npos)
            << log.Text();
    }
}

TEST(SandboxRemoteConfig, GoingAwayMidFetchEndsItWithoutWaitingForTheTimeout) {
    LocalServer server(200, "", /*silent=*/true);
    Sandbox::RemoteConfigSettings settings = Settings(server.Url());
    settings.timeoutSeconds = 60;
    bool called = false;
    {
        Engine::World world;
        SandboxRemoteConfig config(world, settings);
        config.Fetch([&] { called = true; });
        for (int i = 0; i < 2500 && server.Requests() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(server.Requests(), 1);
    }  // would hang here for the timeout if the transfer were not ended
    EXPECT_FALSE(called);
}

TEST(SandboxRemoteConfig, FileUrlsEscapeWhatAPathMayHold) {
    EXPECT_EQ(SandboxRemoteConfig::FileUrl("/a b/c%d#e.json"), "file:///a%20b/c%25d%23e.json");
}

}  // namespace
