#pragma once
// PulseEffect: a pooled marker on the board that swells and settles for as long as it is shown
// (the glow over a unit the dragged one would merge with).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/pool/pool_object.h"

namespace engine {
class SpriteRenderer;
}

namespace Tolvar {

class PulseEffect final : public engine::Component, public ZarnPlugin::IPoolObject {
public:
    engine::Ref<engine::SpriteRenderer> Look;
    float Period = 0.45f;  // seconds from rest to the widest and back again is twice this
    float EndScale = 1.12f;

    void PoolBeginPlay() override;
    void PoolEndPlay() override;
};

}  // namespace Tolvar
