#include "platform/app.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

AppInfo& App() {
    static AppInfo info;
    return info;
}

// A cheap local check, no traffic: some interface other than loopback is up and running
// with an IPv4 or IPv6 address.
bool IsInternetReachable() {
    if (App().offline) return false;
    if (App().assumeOnline) return true;
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser tells whether it is online (in workers too).
    // clang-format off
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    // clang-format on
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                    (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace Platform
