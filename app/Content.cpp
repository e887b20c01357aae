#include "app/Content.h"

#include <cstdlib>

#include "platform/animation.h"
#include "platform/localisation.h"

namespace App {

void LoadTextAndRigs(Engine::World& world, const std::string& contentDir) {
    auto& strings = world.GetSystem<Engine::Localisation>();
    strings.LoadFolder(contentDir + "/strings");
    strings.SetLanguage(
        strings.PreferredLanguage([](const char* name) { return std::getenv(name); }));
    world.GetSystem<Engine::AnimationLibrary>().LoadFolder(contentDir + "/anims");
}

}  // namespace App
