#pragma once
// TolvarNotifications: the game's notifications. Besides the return reminders, leaving during a
// level schedules its notices: the free chest is ready, the units have finished their work, the
// free units have filled the board. Coming back cancels them all.

#include <cstdint>

#include "game/progression/game_notifications_manager.h"

namespace Tolvar {

class TolvarNotifications final : public GameNotificationsManager {
public:
    static constexpr const char* ChannelId = "hollowmeretolvar";
    static constexpr float MinTimeBeforeMiningNotification = 60;
    static constexpr float MinTimeBeforeFreeEggsFull = 300;
    static constexpr std::int32_t ChestId = 6;
    static constexpr std::int32_t MiningId = 7;
    static constexpr std::int32_t FullSlotsId = 8;

    // Once localisation has started: the reminders' texts, then Initialize.
    void Init();

protected:
    void OnForegrounding() override;
    void OnBackgrounding() override;

private:
    void ScheduleIn(std::int32_t Id, const char* TitleSid, const char* BodySid, double Seconds);
};

}  // namespace Tolvar
