#pragma once
// UISlotMachineView: the slot machine itself: its reels, the spin, and the pop-ups of the egg
// and bomb rewards. A spin asks the slot-machine logic for an outcome and sends every reel to
// its icon; when the last reel stops, FinishSpinsEvent hands the outcome on (the game mode
// grants it, the panel unlocks its buttons).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "framework/items/item.h"
#include "game/progression/slot_machine_config_so.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tolvar {

class SlotMachine;
class SlotMachineWheelView;
class UIButtonState;

class UISlotMachineView final : public engine::Component {
public:
    using FinishSpins = engine::Event<const SpinResultData&, const engine::Transform*>;

    static constexpr float AdSpinDelaySec = 0.8f;
    static constexpr float PopUpGrowSec = 1.f;
    static constexpr float PopUpFlySec = 0.7f;

    std::vector<engine::Ref<SlotMachineWheelView>> Wheels;  // left to right
    std::vector<engine::Ref<engine::Transform>> HelpersForVFX;  // not used
    engine::Ref<engine::CanvasGroup> SpinButtonCG;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<UIButtonState> AdButtonState;
    engine::Ref<engine::GameObject> FreeButton;
    engine::Ref<engine::RectTransform> EggReward;
    engine::Ref<engine::Text> EggRewardText;
    engine::Ref<engine::RectTransform> BombReward;
    engine::Ref<engine::Text> BombRewardText;
    float DELAY_MULT_TIME = 0.16f;
    std::optional<SpinResultData> SpinResult;
    std::shared_ptr<SlotMachine> SM;
    engine::Event<> StartSpinEvent;  // nothing listens
    engine::Event<> OnErrorEvent;
    FinishSpins FinishSpinsEvent;

    [[nodiscard]] std::int32_t NumWheelsSpinning() const noexcept { return WheelsSpinning; }

    void Preload(bool bHaveFreeSpin);
    void Spin();
    engine::Routine SpinForAd();
    void OnWheelSpinComplete();
    // The outcome's icons as the reels show them: in order, or shuffled when order does not matter.
    static void GetCombination(const std::vector<std::string>& Combination, bool bOrderMatters,
                               std::vector<std::string>& out);
    void SetEggReward(const ZarnPlugin::Item& item);
    void SetBombReward(const ZarnPlugin::Item& item);
    void SetRewardAnimation(engine::RectTransform& TargetTransform, engine::Text& TargetText);
    void UpdateButtons(bool bHaveFreeSpin);
    void SetCanvasInteractable(bool b);
    void DisableRewardViews();

    void OnDestroy() override;

private:
    void ShowPopUp(engine::RectTransform* Target, engine::Text* Label, std::int32_t Level);

    std::int32_t WheelsSpinning = 0;
};

}  // namespace Tolvar
