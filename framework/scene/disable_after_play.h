#pragma once
// DisableAfterPlay: an effect that takes itself away once its particle system has played: back
// to the pool, or simply switched off.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class ParticleSystem;
}

namespace ZarnPlugin {

class DisableAfterPlay : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> PS;
    bool bDestroy = false;  // true: back to the pool; false: switched off
    float Delay = 0;        // scaled seconds after the play

    void OnEnable() override;
    void OnDisable() override;

private:
    void Finish();
    engine::Tween Pending;
};

}  // namespace ZarnPlugin
