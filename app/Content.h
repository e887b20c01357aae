#pragma once

#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "services/notifications/NotificationData.h"

namespace App {

// The game's string tables ("strings") and rigs ("anims") from `contentDir` into the world's
// localisation and animation library, then the player's language among the tables.
void LoadTextAndRigs(Engine::World& world, const std::string& contentDir);

// The reminder schedule in the world's language (content/notifications/<language>.json), else
// in English. A schedule that cannot be read is logged with its file and place and none is
// returned: the game goes on without reminders.
std::shared_ptr<const Data::NotificationData> LoadNotificationSchedule(
    Engine::World& world, const std::string& contentDir);

}  // namespace App
