#pragma once

#include <string>

namespace Platform {

// Facts about the installed app, set once at start-up by app/ (or a test).
struct AppInfo {
    std::string version = "1.0.0";               // the app's version text
    std::string packageId = "org.inkdots.game";  // identifier that keys saved state
    std::string dataDir;                         // persistent data folder, no trailing '/'
    std::string contentDir;                      // read-only content (levels, art, strings)
    bool offline = false;                        // forces internet reachability to false
    bool assumeOnline = false;  // tests: reachability true whatever the interfaces (unless offline)
};

AppInfo& App();

// Whether the internet can be reached; false when offline is forced.
bool IsInternetReachable();

}  // namespace Platform
