#include "app/Scenes.h"

namespace App {

void RegisterScenes(Engine::World& world, const Options& options) {
    (void)options;
    world.RegisterScene("loading", [](Engine::World& w) { w.CreateObject("Main Camera"); });
}

}  // namespace App
