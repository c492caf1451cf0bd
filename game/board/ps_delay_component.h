#pragma once
// PSDelayComponent: on a working effect; staggers the start of its particle systems by the
// place of the soldier who shows it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace Brasko {

class PSDelayComponent final : public engine::Component {
public:
    static constexpr float DelayStep = 0.2f;

    std::vector<engine::Ref<engine::ParticleSystem>> MainPS;
    float Delay = 0;  // authored, not read

    void SetDelay(int Idx);
};

}  // namespace Brasko
