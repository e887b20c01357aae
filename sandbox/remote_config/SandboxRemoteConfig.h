#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "platform/engine/World.h"
#include "platform/remote_config.h"
#include "sandbox/SandboxSettings.h"

namespace Sandbox {

// Remote configuration fetched with libcurl from an http(s):// or file:// URL: a JSON object
// of key to text value. The fetch runs on a worker thread with connect and total timeouts and
// a size limit; its outcome is handed to the main thread (World::Post) before anything reads
// it. Values are only ever handed out as text.
class SandboxRemoteConfig : public Platform::RemoteConfigService {
public:
    SandboxRemoteConfig(Engine::World& world, RemoteConfigSettings settings);
    ~SandboxRemoteConfig() override;
    SandboxRemoteConfig(const SandboxRemoteConfig&) = delete;
    SandboxRemoteConfig& operator=(const SandboxRemoteConfig&) = delete;

    void SetDefaults(const std::map<std::string, std::variant<std::string, int>>& values) override;
    void Fetch(std::function<void()> done) override;
    Platform::FetchStatus LastFetchStatus() override { return state_->status; }
    void Activate() override;
    std::string GetValue(std::string_view key) override;

    // The values of a fetched document, or the reason it is not one.
    struct Document {
        std::map<std::string, std::string> values;
        std::string error;
    };
    static Document ParseDocument(std::string_view text);
    // file:// URL of a local path, escaped.
    static std::string FileUrl(const std::string& path);

private:
    // Shared with posted work, which may run after this service is gone.
    struct State {
        Platform::FetchStatus status = Platform::FetchStatus::Pending;
        std::map<std::string, std::string> fetched;
        bool alive = true;
    };

    Engine::World& world_;
    RemoteConfigSettings settings_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::thread worker_;
};

}  // namespace Sandbox
