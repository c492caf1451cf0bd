/*
 * Offers the boost, the shop and the slot machine on timers. BeginPlay sets the deadlines in
 * game-clock seconds and starts TickRoutine, which calls Tick every TickSec while the object is
 * active. Tick compares the clock with the deadlines and moves on the ones it has used. Below the
 * configured level the component disables itself and starts no loop.
 */
#include "game/interface/ui_popups.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/core/configs.h"
#include "game/core/game_mode.h"
#include "game/core/general_config_so.h"
#include "game/interface/ui_level.h"

namespace Tolvar {

namespace {

const GeneralConfigSO& General() { return Configs::GeneralOrDefaults(); }

// The game clock: scaled seconds since the application started.
float Now() { return engine::Time::time(); }

}  // namespace

void UIPopups::BeginPlay() {
    const std::int32_t level = GameMode::Exist() ? GameMode::I().GetCurrentLevelIndex() : 0;
    if (level < General().Popups_MinLevel) {
        SetEnabled(false);
        return;
    }
    TimeToShowBooster = Now() + static_cast<float>(General().PopupSeconds_BoosterShow);
    SetTimeToShowShop(true);
    SetTimeToShowSM(true);
    BoxTimer = GameMode::Exist() ? GameMode::I().UserBoxTimer : nullptr;
    StopAllCoroutines();
    StartCoroutine(TickRoutine());
}

void UIPopups::SetTimeToShowShop(bool bOnStart) {
    if (bOnStart) TimeToShowShop = Now() + static_cast<float>(General().PopupSeconds_AdChestShow);
    else TimeToShowShop += static_cast<float>(General().PopupSeconds_AdChestCooldown);
}

void UIPopups::SetTimeToShowSM(bool bOnStart) {
    // Copies the shop's deadline, so at the start SetTimeToShowShop has to run before this.
    if (bOnStart) TimeToShowSlotMachine = TimeToShowShop;
    else TimeToShowSlotMachine += static_cast<float>(General().PopupSeconds_SMCooldown);
}

engine::Routine UIPopups::TickRoutine() {
    for (;;) {
        if (!gameObject().activeInHierarchy()) co_return;
        Tick();
        co_await engine::WaitForSeconds{TickSec};
    }
}

void UIPopups::Tick() {
    const float now = Now();
    if (!bBoosterShown && now > TimeToShowBooster) {
        const IBoostController* boosts = GameMode::Exist() ? GameMode::I().BSTController.Get() : nullptr;
        if (boosts && boosts->HasActiveBoosts()) {
            // An active boost puts the offer off by another full interval; once made, the offer is
            // not repeated, as bBoosterShown stays set.
            TimeToShowBooster += static_cast<float>(General().PopupSeconds_BoosterShow);
        } else {
            bBoosterShown = true;
            if (Level) Level->ShowBoostProfit();
        }
    }
    if (now <= TimeToShowShop) return;
    // The ad box goes first and moves both deadlines. Without it the slot machine may take the
    // turn and moves only its own, so the shop's stays passed and the box is asked again at the
    // next tick.
    if (BoxTimer && BoxTimer->CanPlayAds()) {
        SetTimeToShowShop(false);
        SetTimeToShowSM(false);
        if (Level) Level->ShowShop();
    } else if (now > TimeToShowSlotMachine) {
        SetTimeToShowSM(false);
        if (Level) Level->ShowSlotsMachine();
    }
}

}  // namespace Tolvar
