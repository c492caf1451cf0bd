#pragma once
// UILowerButtons: the bottom bar. Shop, cards, slot machine and events, each locked below its
// configured level; badges when the free box is ready, a free spin waits or the all-mining boost
// is not running; the boost button's countdown and the free-unit countdown with its bar, and a
// one-time hint beside it. What the buttons open is bound where the bar is authored.

#include <memory>
#include <vector>

#include "engine/connection.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/lootbox/f_loot_box.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/ui_level_panels.h"
#include "game/progression/all_boosts_so.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Tolvar {

class BoostController;
class ShowHideElement;
class UIButtonState;
class UserBoxTimer;
class UserSlotMachine;

class UILowerButtons : public engine::Component, public IUILowerButtons {
public:
    using BoostInfo = AllBoostsSO::BoostInfo;

    static constexpr float HintScaleSec = 0.5f;

    engine::Ref<UIButtonState> ShopButton;
    engine::Ref<UIButtonState> CardsButton;
    engine::Ref<UIButtonState> RouletteButton;
    engine::Ref<UIButtonState> EventsButton;
    engine::Ref<engine::GameObject> ShopNotification;
    engine::Ref<engine::GameObject> SlotsNotification;
    engine::Ref<engine::GameObject> BoostsNotification;
    engine::Ref<engine::Text> BoostLabel;
    engine::Ref<ShowHideElement> BoostContainer;
    engine::Ref<engine::Text> FreeEggTimerText;
    engine::Ref<engine::GameObject> FreeEggTimerGO;
    engine::Ref<engine::GameObject> FreeEggTimerHint;
    engine::Ref<engine::Slider> FreeEggTimerSlider;
    engine::Ref<engine::Image> RouletteFrame;
    std::vector<engine::Color> RouletteFrameColors;  // 0 no free spin, 1 a free spin waits
    float OneSec = 0;  // the wait both countdowns share, made at start

    void BeginPlay() override;
    void SetBoostOnStart();
    void OnSlotMachineChangeState(bool bHasFree);
    void OnBoxUpdated(const std::shared_ptr<ZarnPlugin::FLootBox>& Box);
    void OnBoostUpdateEvent(const std::shared_ptr<BoostInfo>& BI, bool bAdded);
    void CloseTimerHint();
    void OnDestroy() override;

private:
    void ToggleSubscriptions(bool bSubs);
    void StartBoostCountdown(const std::shared_ptr<BoostInfo>& BI);
    void ShowTimerHint();
    [[nodiscard]] bool CanOpenBox() const;
    engine::Routine BoostCountdown(std::weak_ptr<BoostInfo> Boost);
    engine::Routine FreeEggCountdown();

    engine::Ref<UserBoxTimer> BoxTimer;
    engine::Ref<UserSlotMachine> UserSM;
    engine::ScopedConnections PartEvents;  // the box timer's and the slot machine's
    engine::ScopedConnection BoostEvents;
    engine::Coroutine BoostTimer;
    engine::Coroutine FreeEggTimer;
};

}  // namespace Tolvar
