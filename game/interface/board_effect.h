#pragma once
// BoardEffect: a short pooled burst on the board (coins leaving a mine, sparkles at an opened
// gate). Each time the pool hands it out its look pops from a smaller size and drifts up while
// it fades; the pool object's lifetime gives it back.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/pool/pool_object.h"

namespace engine {
class SpriteRenderer;
}

namespace Tolvar {

class BoardEffect : public engine::Component, public ZarnPlugin::IPoolObject {
public:
    engine::Ref<engine::SpriteRenderer> Look;
    float Duration = 0.8f;   // seconds, within the pool lifetime
    float Rise = 0.6f;       // world units up over the burst
    float StartScale = 0.5f;

    void PoolBeginPlay() override;
    void PoolEndPlay() override;
};

}  // namespace Tolvar
