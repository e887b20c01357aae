#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace Sandbox {

// A notification waiting for its moment.
struct PendingNotification {
    std::string title;
    std::string text;
    int64_t dueMicros = 0;  // since the Unix epoch
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

// A local notification scheduler whose pending list lives in the data folder, so it outlives
// the game's exit. While the game runs, Deliver shows what has fallen due through the
// desktop's notifier and logs it. Time comes from the installed clock.
class SandboxNotifications : public Platform::NotificationScheduler {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Shows one notification; false when the desktop has no notifier.
    using Notifier = std::function<bool(const PendingNotification&)>;

    SandboxNotifications(std::string dataDir, Notifier notifier);
    ~SandboxNotifications() override;  // saves what is still unsaved

    void Initialize(bool cancelPending) override;
    void Schedule(const Platform::LocalNotification& notification) override;

    // Shows and drops what has fallen due, then saves the list if it changed. Called once a
    // frame; cheap when nothing is due.
    void Deliver();
    const std::vector<PendingNotification>& Pending() const { return pending_; }

    // The pending list saved in `dataDir`, soonest first. Throws std::runtime_error naming the
    // file when it cannot be read or is not such a list; no file is an empty list.
    static std::vector<PendingNotification> Read(const std::string& dataDir);

private:
    void Save();

    std::string dataDir_;
    Notifier notifier_;
    std::vector<PendingNotification> pending_;
    bool dirty_ = false;
};

// The desktop's notifier: notify-send, run without a shell. Each run is reaped once it ends.
class DesktopNotifier {
public:
    bool Show(const PendingNotification& notification);

private:
    std::vector<pid_t> running_;
};

}  // namespace Sandbox
