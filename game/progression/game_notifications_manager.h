#pragma once
// GameNotificationsManager: local notifications on one channel. Going to the background
// schedules the return reminders (one, two, three and seven days ahead at the hour the player
// usually comes back); coming back cancels them and counts the visit. Its operations throw
// before Initialize, and a second Initialize throws: the engine logs them and goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/notifications.h"
#include "engine/time/date_time.h"

namespace Tolvar {

class GameNotificationsManager : public engine::Component {
public:
    std::unique_ptr<engine::services::INotificationPlatform> Platform;
    bool Initialized = false;
    bool inForeground = true;
    std::vector<std::string> NotificationTexts;  // title and body pairs of the return reminders
    std::string GameChannelString;

    void Initialize(const std::string& ChannelId, std::vector<std::string> Texts);
    // Id, title, body and the local delivery time; texts may hold escapes such as \n.
    void CreateAndSchedule(std::int32_t Id, const std::string& Title, const std::string& Body,
                           engine::DateTime DeliveryTime);
    [[nodiscard]] engine::services::Notification CreateNotification() const;
    void ScheduleNotification(const engine::services::Notification& Notification);
    void CancelNotification(std::int32_t Id);
    void CancelAllNotifications();
    void DismissNotification(std::int32_t Id);
    void DismissAllNotifications();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    virtual void OnForegrounding();
    virtual void OnBackgrounding();

private:
    void RequireInitialized() const;
    void ScheduleReturnReminders();
};

}  // namespace Tolvar
