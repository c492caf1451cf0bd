#pragma once
// Frame time as the game reads it. Scaled values follow timeScale; unscaled ones and real time
// do not (a paused game still animates its menus on unscaled time).

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // A negative or non-finite scale stops scaled time.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static int frameCount();

    // ---- Engine-internal: the frame loop and tests drive time through these. ----

    // Starts a frame lasting unscaledDelta real seconds (a negative or non-finite step counts as 0).
    static void BeginFrame(float unscaledDelta);
    static void OnSceneLoaded();
    // Everything back to zero and timeScale 1.
    static void Reset();
};

}  // namespace engine
