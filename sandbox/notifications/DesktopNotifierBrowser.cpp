// In the browser a due notification is the page's Notification, where the player has
// allowed them (the page asks on a tap); otherwise only the log line shows it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "sandbox/notifications/SandboxNotifications.h"

namespace Sandbox {

bool DesktopNotifier::Show(const PendingNotification& n) {
    // The Notification API lives on the page's own thread.
    // clang-format off
    const int shown = MAIN_THREAD_EM_ASM_INT({
        if (typeof Notification === "undefined" || Notification.permission !== "granted")
            return 0;
        try {
            new Notification(UTF8ToString($0), {body: UTF8ToString($1)});
            return 1;
        } catch (e) {
            return 0;
        }
    }, n.title.c_str(), n.text.c_str());
    // clang-format on
    return shown != 0;
}

}  // namespace Sandbox
#endif
