/*
 * Loads the language-dependent content into a world. LoadTextAndRigs has to run first, because
 * LoadNotificationSchedule picks its file by the language set there.
 */
#include "app/Content.h"

#include <cstdlib>
#include <filesystem>

#include "platform/animation.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"

namespace App {

void LoadTextAndRigs(Engine::World& world, const std::string& contentDir) {
    auto& strings = world.GetSystem<Engine::Localisation>();
    strings.LoadFolder(contentDir + "/strings");
    // Follows the loading of the tables, since the language is chosen among them from the
    // environment.
    strings.SetLanguage(
        strings.PreferredLanguage([](const char* name) { return std::getenv(name); }));
    world.GetSystem<Engine::AnimationLibrary>().LoadFolderLater(contentDir + "/anims");
}

std::shared_ptr<const Data::NotificationData> LoadNotificationSchedule(
    Engine::World& world, const std::string& contentDir) {
    const std::string folder = contentDir + "/notifications/";
    std::string path = folder + world.GetSystem<Engine::Localisation>().Language() + ".json";
    std::error_code ec;
    // With the language "de" and no de.json, en.json is read. A failed check also counts as
    // missing, as the error code form does not throw.
    if (!std::filesystem::exists(path, ec)) path = folder + "en.json";
    try {
        return std::make_shared<const Data::NotificationData>(Data::LoadNotificationData(path));
    } catch (const Data::NotificationDataError& e) {
        Engine::Log::Error(std::string("Notification schedule: ") + e.what());
        return nullptr;
    }
}

}  // namespace App
