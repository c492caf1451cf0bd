#pragma once
// The engine's side of routines and delayed calls: run once per frame by the application loop.

namespace engine {

class Component;

class RoutineScheduler {
public:
    static void RunRoutines();
    static void RunInvokes();
    static void StopAllOf(Component* owner);
    static void CancelInvokesOf(Component* owner);
    static void Reset();
    [[nodiscard]] static int ActiveCount();
};

}  // namespace engine
