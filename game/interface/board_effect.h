#pragma once
// BoardEffect: a pooled effect on the board. A burst grows and fades once each time it is taken
// from the pool (its PoolObject's lifetime gives it back); a pulse swells and settles for as
// long as it is shown.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

namespace Tolvar {

class BoardEffect final : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Sprite;  // authored
    float Duration = 0.5f;
    float EndScale = 1.5f;
    bool bPulse = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvar
