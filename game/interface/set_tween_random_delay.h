#pragma once
// SetTweenRandomDelay: starts the authored tween animation on its object after a random delay,
// so copies of one effect do not move in step.

#include "engine/core/component.h"

namespace Tolvar {

class SetTweenRandomDelay final : public engine::Component {
public:
    float RndDelay = 0;

    void Awake() override;
};

}  // namespace Tolvar
