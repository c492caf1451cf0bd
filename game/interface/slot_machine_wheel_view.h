#pragma once
// SlotMachineWheelView: one reel of the slot machine. Its rectangle slides down behind a mask
// through a strip of icon cells, one per icon of the machine; a cell that leaves the window at
// the bottom is put back on top, so the strip never ends. A spin turns the reel NUM_SPINS full
// strips and then as many cells as it takes to stop on the wanted icon.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace Tolvar {

class SlotMachine;
class SlotMachineRewardView;

class SlotMachineWheelView final : public engine::Component {
public:
    static constexpr float REW_SIZE = 196;

    engine::Prefab SlotMachineRewardViewPrefab;
    std::vector<engine::AnimationCurve> RotationEases;  // [0] eases a spin
    std::int32_t RotationType = -1;                      // not read
    std::vector<std::string> RewardsElements;            // icon ids in strip order
    std::int32_t NUM_SPINS = 6;
    float SPIN_TIME = 1.8f;  // 0 or less: the reel jumps to its icon
    std::int32_t CurrentIndex = 0;
    engine::Ref<engine::RectTransform> RT;
    std::function<void()> SpinCompleteCallback;
    std::int32_t Index = 0;
    bool bSpinning = false;  // laid out at once, and no spin has ended since

    // How far a reel of StripLength cells travels from CurrentIdx to NeedIdx.
    [[nodiscard]] static float SpinTravel(std::int32_t StripLength, std::int32_t CurrentIdx, std::int32_t NeedIdx,
                                          std::int32_t NumSpins);

    void Preload(std::int32_t Index, const SlotMachine* SM, std::function<void()> SpeenCompleteCallback);
    void CreateRewards(const SlotMachine* SM);
    engine::Routine ShowReward(std::string IconID, float DelaySec);
    void ShowRewardImmediately(std::int32_t Idx);
    void OnSpinComplete();
    engine::Routine EnableRewardViews();
    void DisableRewardViews();
    // Every cell wholly under the window goes up by whole strips until it is not.
    void KeepEndless();

    void OnEnable() override;
    void OnDisable() override { DisableRewardViews(); }
    void OnDestroy() override;

    [[nodiscard]] const std::vector<engine::Ref<SlotMachineRewardView>>& Cells() const noexcept { return RewardViews; }

private:
    // The height of the window the reel is seen through (the mask it moves behind).
    [[nodiscard]] float WindowHeight() const;

    std::vector<engine::Ref<SlotMachineRewardView>> RewardViews;  // in strip order
    engine::Tween SpinTween;
};

}  // namespace Tolvar
