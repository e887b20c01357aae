// The desktop's notifier (notify-send), for every build but the browser's
// (DesktopNotifierBrowser.cpp).
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "sandbox/notifications/SandboxNotifications.h"

extern char** environ;

namespace Sandbox {

bool DesktopNotifier::Show(const PendingNotification& n) {
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    // The texts are arguments, never a command line; "--" keeps a title that starts with "-"
    // from reading as an option.
    std::vector<std::string> args = {"notify-send", "--app-name=Inkdots", "--", n.title, n.text};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        if (failed != ENOENT)
            Engine::Log::Warning(std::string("Notification sandbox: notify-send: ") +
                                 std::strerror(failed));
        return false;
    }
    running_.push_back(pid);
    return true;
}

}  // namespace Sandbox
#endif
