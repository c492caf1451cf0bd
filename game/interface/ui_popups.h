#pragma once
// UIPopups: the offer scheduler. From a configured level on it opens offers by itself after set
// times of play: the boost offer once per level, and again and again the shop (when the
// advertisement box is ready) or else the slot machine. It checks every 5 s.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

class UILevel;

class UIPopups : public engine::Component {
public:
    static constexpr float TickSec = 5;

    bool bBoosterShown = false;
    float TimeToShowBooster = 0;
    float TimeToShowSlotMachine = 0;
    float TimeToShowShop = 0;
    engine::Ref<IUserBoxTimer> BoxTimer;
    engine::Ref<UILevel> Level;  // the HUD whose openers show the offers

    void BeginPlay();
    void SetTimeToShowShop(bool bOnStart);
    void SetTimeToShowSM(bool bOnStart);

private:
    engine::Routine TickRoutine();
    void Tick();
};

}  // namespace Tolvar
