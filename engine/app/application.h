#pragma once
// The frame loop. One frame: async completions (loads and web requests), input, Starts, Update,
// routines and delayed calls, tweens, LateUpdate, render, then end-of-frame destroys and scene
// loads. Focus and pause reach the components in pairs: a focus gain only ever follows a focus loss.

#include <functional>

namespace engine {

enum class FrameStage { Input, Tweens, Render };

class Application {
public:
    // One frame of dt unscaled seconds. The caller advances a simulated clock beforehand.
    static void Step(float dt);

    // Delivered to every active component when the state changes.
    static void SetFocus(bool hasFocus);
    static void SetPause(bool paused);
    [[nodiscard]] static bool HasFocus();
    [[nodiscard]] static bool IsPaused();

    // Going to the background the way a phone app does: focus loss, then pause; and back.
    static void EnterBackground();
    static void ReturnFromBackground();

    static void Quit();
    [[nodiscard]] static bool QuitRequested();

    // Engine modules (input, tweens, render) hook their stage of the frame here.
    static void SetStage(FrameStage stage, std::function<void()> run);

    // A clean slate for tests: every object destroyed, tweens, routines and pending loads dropped,
    // time at zero, a fresh silent audio back end, the pointer forgotten. Registered stages stay
    // (input installs its own).
    static void ResetForTests();
};

}  // namespace engine
