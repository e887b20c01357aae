#pragma once

namespace App {

// What the scene authors take from the run's settings.
struct SceneSettings {
    // Developer switches of the root object.
    bool disableLog = false;
    bool deleteData = false;
    bool testAds = false;
    bool testNotification = false;
    bool quickLevel = false;  // level-jump controls on the game screen
};

}  // namespace App
