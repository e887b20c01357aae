#pragma once

namespace App {

// The developer switches of the root object, set on the command line and handed as they are
// to the scene authors.
struct DeveloperSwitches {
    bool disableLog = false;
    bool deleteData = false;
    bool testAds = false;
    bool testNotification = false;
    bool quickLevel = false;  // level-jump controls on the game screen
    // The outside services' private lines (identifiers, server answers, deep links).
    bool verboseServices = false;
};

}  // namespace App
