#pragma once
// UISlotMachinePanel: the slot-machine window of the level scene. It offers the day's free
// spin, or a spin for a rewarded advertisement with a countdown to the next free one, locks its
// buttons while the reels turn, and pops in and out with its own animation.

#include <string>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/ui/panel.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/ui_level_panels.h"
#include "game/progression/slot_machine_config_so.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tolvar {

class UISlotMachineView;
class UserSlotMachine;

class UISlotMachinePanel final : public ZarnPlugin::Panel, public IUISlotMachinePanel {
public:
    static constexpr float BackgroundAlpha = 0.992f;
    static constexpr float FadeInSec = 0.3f;
    static constexpr float PunchSec = 0.2f;
    static constexpr float CloseSec = 0.2f;
    static constexpr float CountdownStepSec = 1.f;
    static constexpr const char* AdPlacement = "slot_machine";

    engine::Ref<engine::CanvasGroup> InnerCGroup;
    engine::Ref<engine::RectTransform> ScalableRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<Tolvar::UISlotMachineView> SlotMachineView;
    engine::Ref<engine::Text> TimerLabel;  // enabled only while the free spin is used
    engine::Ref<UserSlotMachine> UserSM;
    engine::ScopedConnections PanelEvents;  // the slot machine's and its view's
    std::string NextString;  // "SID_FREE_IN" in the current language

    void Preload() override;
    void ShowPanel() override;
    [[nodiscard]] Tolvar::UISlotMachineView* GetSlotMachineView() override { return SlotMachineView.Get(); }
    void OnFreeSpinClick();
    void OnAdClick();
    void OnFinishAds(bool bSuccess);
    void OnAdsCancelled();
    void OnSlotsUpdated(bool bFree);
    void UpdateButtons(bool bHaveFreeSpin);
    void SetButtonsInteractable(bool bActive);
    void OnErrorAction();
    void OnSpinComplete(const SpinResultData& srd, const engine::Transform* SlotsPosition);

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

    void OnDisable() override;
    void OnDestroy() override;

    // Whole seconds from the local time now to the next local midnight, when the free spin returns.
    [[nodiscard]] static double SecondsToFreeSpin();

private:
    void StartCountdown();
    engine::Routine CountdownRoutine();
    void ToggleSubscriptions(bool bSubs);
    void UnsubscribeAds();

    engine::Coroutine Countdown;
};

}  // namespace Tolvar
