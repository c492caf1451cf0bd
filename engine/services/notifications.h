#pragma once
// Local notifications, as a phone's notification service offers them: channels, and notifications
// scheduled for a local time, cancelled or dismissed by id. The desktop stand-in keeps the
// pending list in "notifications.json" of the game's data folder (in memory without one) and,
// whenever the game comes to the foreground, shows every notification whose time has come
// through the desktop's notification service when one runs, else in the log.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/date_time.h"

namespace engine::services {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = false;
    bool PublicOnLockScreen = false;
};

struct Notification {
    std::int32_t Id = 0;
    std::string Title;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;
    Color AccentColor;
    std::string ChannelId;
    DateTime DeliveryTime;  // local
};

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    virtual void RegisterChannel(const NotificationChannel& channel, bool bMakeDefault) = 0;
    virtual void Schedule(const Notification& notification) = 0;
    virtual void Cancel(std::int32_t id) = 0;
    virtual void CancelAll() = 0;
    virtual void Dismiss(std::int32_t id) = 0;
    virtual void DismissAll() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    [[nodiscard]] virtual std::vector<Notification> Pending() const = 0;
};

// A new platform of the kind installed: the desktop stand-in unless a test installed a maker.
[[nodiscard]] std::unique_ptr<INotificationPlatform> MakeNotificationPlatform();
using NotificationPlatformMaker = std::function<std::unique_ptr<INotificationPlatform>()>;
// Null puts the desktop stand-in back.
void SetNotificationPlatformMaker(NotificationPlatformMaker maker);

}  // namespace engine::services
