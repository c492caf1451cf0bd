#pragma once
// WithTickingCoroutine: the base of components that advance in ticks instead of every frame.
// While ticking is on, TickRoutine runs at once and then every TickDeltaTimeInSec seconds of
// game time. Switched on while its object is inactive, it starts ticking when the object
// becomes active.
//
// A subclass that overrides OnEnable or OnDisable must call the base's first.

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace ZarnPlugin {

class WithTickingCoroutine : public engine::Component {
public:
    float TickDeltaTimeInSec = 1.0f;
    // The loop goes on while this holds; clearing it from outside ends the loop at its next pass.
    bool bTickCoroutineIsRunning = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ToggleTickCoroutine(bool bRun);
    virtual void TickRoutine() {}

private:
    engine::Routine TickLoop();
    void ForgetStoppedTick();

    engine::Coroutine TickCoroutineHandle;
    float TickDelta = 0;
    bool bStarting = false;           // inside the first tick, before the routine is recorded
    bool bResumeTickOnEnable = false;  // ticking waits for the object to become active
};

}  // namespace ZarnPlugin
