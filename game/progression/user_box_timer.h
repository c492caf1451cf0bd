#pragma once
// UserBoxTimer: the two boxes beside the board. The free box (the user record's own FreeBox)
// fills over wall-clock seconds, also while the game is closed, and fills again once opened.
// The advertisement box waits AdBoxCooldown seconds after each opening, kept under "AdsBox".

#include <memory>

#include "engine/core/component.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"
#include "framework/lootbox/f_loot_box.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

class UserBoxTimer final : public engine::Component, public IUserBoxTimer {
public:
    using OnBoxUpdateEvent = engine::Event<const std::shared_ptr<ZarnPlugin::FLootBox>&>;

    static constexpr float TimerPeriod = 1.0f;

    ZarnPlugin::FLootBox BoxInitialData;          // set in the level scene
    std::shared_ptr<ZarnPlugin::FLootBox> Box;    // the very FUser::FreeBox
    OnBoxUpdateEvent OnBoxUpdate;
    engine::DateTime AdBoxDT = engine::DateTime::MinValue();  // UTC of the last advertisement box

    void Init() override;
    void ResetBox();
    void OpenBox();
    void OpenAdsBox();
    // Restarts the timer of a box that is not ready; tells the view about a ready one.
    void Set();

    [[nodiscard]] bool CanOpenBox() const;
    [[nodiscard]] double SecondsLeftForAdBox() const;
    [[nodiscard]] bool bCanPlayAds() const { return SecondsLeftForAdBox() <= 0; }
    [[nodiscard]] bool CanPlayAds() const override { return bCanPlayAds(); }
    [[nodiscard]] const std::shared_ptr<ZarnPlugin::FLootBox>& UserBox() const { return Box; }
    [[nodiscard]] const ZarnPlugin::FLootBox* FreeBox() const override { return Box.get(); }

private:
    void StartTimer();
    engine::Routine Timer();
    // The seconds since the filling began, rounded ties to even; true once they are enough.
    bool UpdateElapsed();
};

}  // namespace Tolvar
