#pragma once
// UIBoostPanel: the all-mining profit boost for a rewarded advertisement: its multiplier, the
// time left as a bar and a countdown, and the advertisement button, whose caption says what one
// more advertisement adds. Near the cap the button rests in its inactive look.

#include <memory>
#include <string>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"
#include "game/progression/all_boosts_so.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Tolvar {

class BoostController;
class UIButtonState;

class UIBoostPanel final : public UIPanelPopUp, public IUIBoostPanel {
public:
    using BoostInfo = AllBoostsSO::BoostInfo;
    static constexpr float MaxedFill = 0.9f;
    static constexpr char Placement[] = "double_profit_for_time";

    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> SubTitle;
    engine::Ref<engine::Text> XText;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> AdsButtonGO;
    engine::Ref<Tolvar::UIButtonState> UIButtonState;
    engine::Ref<engine::Text> AdButtonText;
    std::shared_ptr<BoostInfo> Boost;  // the active entry, or a copy of the authored one
    std::string UID;

    void Init() override;
    void UpdateUIState();
    void OnBoostUpdateEvent(const std::shared_ptr<BoostInfo>& BI, bool bAdded);
    void OnNewAdLoaded(bool bRewarded);
    void OnAdButtonClick();
    void OnFinishAds(bool bSuccess);
    void OnAdsCancelled();
    void EnableButton(bool bEnabled);

    void OnDisable() override;
    void OnDestroy() override;

    // Fill of the bar: the time left over the cap; 0 without a cap.
    [[nodiscard]] float Fill() const;

private:
    engine::Routine CountdownRoutine();
    void StopCountdown();
    // The bar, the countdown and the caption for the time left now.
    void ShowState();
    void RefreshButton();
    void SetSlider(float value);
    void LeaveAdvertisement();
    void ToggleBoostSubscription(bool on);

    engine::Coroutine Countdown;
    bool bAdPending = false;
    bool bMaxed = false;
    engine::ScopedConnection AdLoadEvents;
    engine::ScopedConnection BoostEvents;
};

}  // namespace Tolvar
