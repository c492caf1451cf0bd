#pragma once
// SlotMachineRewardView: one icon cell on a slot-machine reel. The cell watches whether the
// reel's mask hides it; a cell that slides out under the window goes back on top of the strip,
// which keeps the reel endless.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tolvar {

class SlotMachineWheelView;

class SlotMachineRewardView final : public engine::Component {
public:
    static constexpr float REW_SIZE = 196;

    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Image> MaskAreaImage;  // the graphic whose culling is watched
    std::int32_t NumElementsOnWheelTotal = 0;  // not read
    engine::Ref<engine::RectTransform> RT;
    engine::Ref<engine::RectTransform> NextRewardView;  // the cell before this one on the strip
    std::int32_t Idx = 0;

    void Init(std::int32_t Index, const std::string& IconID);
    void SetPosition();
    void SetNextRewardView(std::int32_t CurrentIndex);
    void SibscribeCullStateEvent(bool IsSubscribe);
    void OnRewCullStateChanged(bool IsCulled);

    void OnDestroy() override { SibscribeCullStateEvent(false); }
};

}  // namespace Tolvar
