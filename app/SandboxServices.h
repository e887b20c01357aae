#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/Services.h"

namespace Engine {
class World;
}

namespace App {

// A settings file that cannot be read or holds a wrong value; the message names the file
// and the key.
class SandboxSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the settings file steers of the analytics, attribution, notification and review
// sandboxes, and the game's attribution token. Every key is optional:
//   {"analytics": {"dependency_status": "UnavailableMissing"},
//    "attribution": {"app_token": "...", "session": "failure", "deeplink": "inkdots://..."},
//    "review": {"request_error": 0, "request_frames": 2, "dialogs_per_year": 3}}
struct SandboxSettings {
    std::string dependencyStatus = "Available";
    std::string attributionToken;  // empty: the scene's default
    bool sessionFails = false;
    std::string deeplink;
    int reviewRequestError = 0;
    int reviewRequestFrames = 2;
    int reviewDialogsPerYear = 3;
};

// The settings file of a data folder: DIR/sandbox.json.
std::string SandboxSettingsPath(const std::string& dataDir);
// Reads the settings; a missing file gives the defaults. Throws SandboxSettingsError.
SandboxSettings ReadSandboxSettings(const std::string& path);

// The working stand-ins of the outside services this run uses, kept in `dataDir`: the event
// store with analytics and attribution, the notification scheduler and the store review.
class SandboxServices {
public:
    SandboxServices(const std::string& dataDir, const SandboxSettings& settings);
    ~SandboxServices();
    SandboxServices(const SandboxServices&) = delete;
    SandboxServices& operator=(const SandboxServices&) = delete;

    // Fills in this set's kinds, leaving the others as they are.
    void AddTo(Services& services);
    // Places the object that delivers due notifications each frame; it survives scene loads.
    void PlacePump(Engine::World& world);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace App
