/*
 * Staggers particle systems by index: index 3 delays each by 0.6 seconds.
 */
#include "game/board/ps_delay_component.h"

#include "engine/render/particle_system.h"

namespace Brasko {

void PSDelayComponent::SetDelay(int Idx) {
    for (const auto& system : MainPS)
        if (system) system->startDelay = static_cast<float>(Idx) * DelayStep;
}

}  // namespace Brasko
