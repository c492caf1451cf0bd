/*
 * Adds the running level's notices to the inherited return reminders. Init passes localised texts
 * to Initialize, which calls OnForegrounding here, so the cancels also run once at start-up. Going
 * to the background reads the time left from parts of the game mode and schedules through
 * ScheduleIn; coming back cancels by the same ids.
 */
#include "game/progression/tolvar_notifications.h"

#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "framework/locale/locale.h"
#include "framework/lootbox/f_loot_box.h"
#include "game/board/unit_controller.h"
#include "game/core/game_mode.h"

namespace Tolvar {

void TolvarNotifications::Init() {
    std::vector<std::string> texts;
    for (const char* sid : {"SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY3_T", "SID_NOTIF_DAY3_D", "SID_NOTIF_DAY7_T",
                            "SID_NOTIF_DAY7_D", "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"})
        texts.push_back(ZarnPlugin::Locale::GetText(sid));
    Initialize(ChannelId, std::move(texts));
}

void TolvarNotifications::ScheduleIn(std::int32_t Id, const char* TitleSid, const char* BodySid, double Seconds) {
    // The delay is added in UTC and converted afterwards, so a clock change in between does not
    // alter the real wait.
    const engine::DateTime at = engine::Clock::Current().UtcNow().AddSeconds(Seconds).ToLocalTime();
    CreateAndSchedule(Id, ZarnPlugin::Locale::GetText(TitleSid), ZarnPlugin::Locale::GetText(BodySid), at);
}

void TolvarNotifications::OnBackgrounding() {
    GameNotificationsManager::OnBackgrounding();
    // Outside a game mode there is nothing to time, and only the inherited reminders are left
    // scheduled.
    if (!GameMode::Exist()) return;
    const GameMode& mode = GameMode::I();

    const IUserBoxTimer* boxes = mode.UserBoxTimer.Get();
    const ZarnPlugin::FLootBox* box = boxes ? boxes->FreeBox() : nullptr;
    if (box && box->State == ZarnPlugin::FLootBox::EState::OPENING && box->OpenConditions) {
        // The difference is used as seconds: a MaxAmount of 3600 with an Amount of 600 schedules
        // the notice 3000 seconds ahead.
        const double left = static_cast<double>(box->OpenConditions->MaxAmount) - box->OpenConditions->Amount;
        ScheduleIn(ChestId, "SID_CHESTS_NOTIF_T", "SID_CHESTS_NOTIF_D", left);
    }
    if (const UnitController* units = mode.UController.Get()) {
        const float work = units->GetLongestWorkTime();
        // The limit is exclusive, so exactly 60 seconds of work schedules nothing.
        if (work > MinTimeBeforeMiningNotification) ScheduleIn(MiningId, "SID_NOTIF_MINING_T", "SID_NOTIF_MINING_D", work);
    }
    if (const IBonusSpawner* bonuses = mode.Bonuses.Get()) {
        const double full = bonuses->GetFreeunitPickupRemainedTime();
        if (full > MinTimeBeforeFreeEggsFull) ScheduleIn(FullSlotsId, "SID_NOTIF_FULL_SLOTS_T", "SID_NOTIF_FULL_SLOTS_D", full);
    }
}

void TolvarNotifications::OnForegrounding() {
    for (const std::int32_t id : {ChestId, MiningId, FullSlotsId}) CancelNotification(id);
    GameNotificationsManager::OnForegrounding();
}

}  // namespace Tolvar
