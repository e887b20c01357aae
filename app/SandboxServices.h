#pragma once

#include <memory>
#include <string>

#include "app/Services.h"
#include "sandbox/SandboxSettings.h"

namespace Engine {
class World;
}

namespace App {

// The settings file of a data folder: DIR/sandbox.json.
std::string SandboxSettingsPath(const std::string& dataDir);

// The working stand-ins of the outside services this run uses, kept in `dataDir`: the event
// store with analytics and attribution, the notification scheduler and the store review.
class SandboxServices {
public:
    SandboxServices(const std::string& dataDir, const Sandbox::SandboxSettings& settings);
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
