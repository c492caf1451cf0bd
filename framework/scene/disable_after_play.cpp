/*
 * Starts a timer on enable and drops it on disable, so a reused object begins its wait afresh.
 */
#include "framework/scene/disable_after_play.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/dotween.h"
#include "framework/pool/pool_extension_methods.h"

namespace ZarnPlugin {

void DisableAfterPlay::OnEnable() {
    const engine::ParticleSystem* system = PS.Get();
    // A system that does not run never finishes its play.
    if (!system || system->simulationSpeed <= 0) return;
    // A duration of 2 at speed 2 with a Delay of 0.5 waits 1.5 seconds.
    const float wait = system->duration / system->simulationSpeed + Delay;
    Pending = engine::DOVirtual::DelayedCall(wait, [this] { Finish(); }, false).SetTarget(this);
}

void DisableAfterPlay::OnDisable() {
    Pending.Kill();
    Pending = {};
}

void DisableAfterPlay::Finish() {
    // Cleared first, because switching the object off runs OnDisable, which would otherwise kill
    // the tween whose callback this is.
    Pending = {};
    if (bDestroy) PoolExtensionMethods::PoolDestroy(&gameObject());
    else gameObject().SetActive(false);
}

}  // namespace ZarnPlugin
