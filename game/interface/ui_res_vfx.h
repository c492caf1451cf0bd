#pragma once
// UIResVFX: one pooled reward icon. It scatters from where the reward came from, grows, flies
// along a curve to its counter, shrinks, and lands with a pulse of the counter and a sound.
// The last icon of a bunch carries the bunch and disposes of it when it lands.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/pool/pool_object.h"

namespace engine {
class Transform;
}

namespace Tolvar {

class UIResVFXBunch;

class UIResVFX final : public engine::Component, public ZarnPlugin::IPoolObject {
public:
    static constexpr float ScatterSeconds = 0.35f;
    static constexpr float PathMidOffsetX = -1;  // board units off the straight line
    static constexpr float PathMidOffsetY = 2;

    engine::Vector3 DistortRange{180, 150, 0};
    float EndScale = 0.3f;
    float SmallDelay = 0.08f;
    float DistortDuration = 0.35f;
    float PathDuration = 0.6f;
    std::int32_t Idx = 0;
    engine::Ref<UIResVFXBunch> Bunch;

    void SetDistort(std::int32_t Index, engine::Transform* Destination, UIResVFXBunch* BunchToSet);
    void SetStarPath(engine::Transform* Destination);
    void OnStarLanded(engine::Transform* Destination);
    static void DoPunchScale(engine::Transform* StarParent);

    void PoolBeginPlay() override;
    void PoolEndPlay() override {}
};

}  // namespace Tolvar
