#pragma once
// TankWarUnit: a vehicle. It idles with a slow shake and works with a fast one, always from the
// scale it was made with, and spins its wheels or rotors only while it works.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/board/war_unit.h"

namespace ZarnPlugin {
class Rotate;
}

namespace Brasko {

class TankWarUnit final : public WarUnit {
public:
    std::vector<engine::Ref<ZarnPlugin::Rotate>> Rotates;
    float IdleDuration = 0.5f;
    float ActionDuration = 0.1f;
    engine::Vector3 ShakeActionScale{0, 0.05f, 0.1f};
    engine::Vector3 ShakeIdleScale{0, 0.05f, 0.1f};
    engine::Vector3 InitialScale;

    void BeginPlay(Tolvar::Unit* U) override;
    void RotateParts(bool bRotate);

protected:
    void OnAwake() override;
    void MyUnit_EventOnStateChange(Tolvar::Unit* U) override;
};

}  // namespace Brasko
