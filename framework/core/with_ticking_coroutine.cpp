#include "framework/core/with_ticking_coroutine.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log.h"

namespace ZarnPlugin {

void WithTickingCoroutine::ToggleTickCoroutine(bool bRun) {
    if (bRun) {
        ForgetStoppedTick();
        if (TickCoroutineHandle || bStarting) {
            engine::Debug::LogError("Coroutine is already running!", &gameObject());
            return;
        }
        if (IsDestroyed()) return;  // going with its object: there is nothing left to tick
        if (!gameObject().activeInHierarchy()) {
            // A hidden object runs no routine: ticking starts when it is shown.
            bTickCoroutineIsRunning = true;
            bResumeTickOnEnable = true;
            return;
        }
        bResumeTickOnEnable = false;
        // The period is fixed for this run; a later change waits for the next switch-on.
        TickDelta = std::isfinite(TickDeltaTimeInSec) && TickDeltaTimeInSec > 0 ? TickDeltaTimeInSec : 0.f;
        bTickCoroutineIsRunning = true;
        bStarting = true;
        engine::Coroutine started = StartCoroutine(TickLoop());
        bStarting = false;
        if (started.IsRunning()) TickCoroutineHandle = started;
        return;
    }
    bResumeTickOnEnable = false;
    bTickCoroutineIsRunning = false;  // also ends a loop switched off from inside its first tick
    if (!TickCoroutineHandle) return;
    const engine::Coroutine running = TickCoroutineHandle;
    TickCoroutineHandle = {};
    StopCoroutine(running);
}

engine::Routine WithTickingCoroutine::TickLoop() {
    while (bTickCoroutineIsRunning) {
        TickRoutine();
        co_await engine::WaitForSeconds{TickDelta};
    }
    TickCoroutineHandle = {};
}

void WithTickingCoroutine::OnDisable() {
    // Deactivating the object stops every routine; forget ours so reuse (the pool) ticks again.
    if (IsDestroyed() || gameObject().activeInHierarchy()) return;
    if (!TickCoroutineHandle && !bStarting) return;
    TickCoroutineHandle = {};
    bResumeTickOnEnable = bTickCoroutineIsRunning;
}

void WithTickingCoroutine::ForgetStoppedTick() {
    // A record whose routine the engine stopped (deactivation, StopAllCoroutines) is stale.
    if (!TickCoroutineHandle || TickCoroutineHandle.IsRunning()) return;
    TickCoroutineHandle = {};
    bResumeTickOnEnable = bTickCoroutineIsRunning;
}

void WithTickingCoroutine::OnEnable() {
    ForgetStoppedTick();
    if (!bResumeTickOnEnable || !gameObject().activeInHierarchy()) return;
    ToggleTickCoroutine(true);
}

}  // namespace ZarnPlugin
