#pragma once
// UIAddItemVFX: the pooled amount label that pops, rises and fades where something was earned.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_mode_parts.h"

namespace engine {
class Text;
}

namespace ZarnPlugin {
class PoolObject;
}

namespace Tolvar {

class UIAddItemVFX final : public engine::Component, public IUIAddItemVFX {
public:
    engine::Ref<engine::Text> AmountLabel;
    engine::Ref<ZarnPlugin::PoolObject> PoolOComp;
    engine::Vector3 PunchScale{0.3f, 0.3f, 0.3f};
    engine::Vector3 LocalMove{0, 40, 0};
    float DOAnimTime = 2;

    void BeginPlay(const ZarnPlugin::Item& I) override;
    void BeginPlay(const ZarnPlugin::BigNum& BN) override;

private:
    void Animate();
};

}  // namespace Tolvar
