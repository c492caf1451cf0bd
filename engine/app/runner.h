#pragma once
// The ways the game runs share their start and their end: the first scene before the first
// frame, and focus loss (the game saves) before everything is torn down. The window and the
// screenshot roads live in engine/render; the headless one is here.

namespace engine {

class SimulatedClock;

class Runner {
public:
    static constexpr int SimulatedFps = 30;

    // The pointer's frame stage, the sprite and sound catalogues registered, then the game's
    // "Loading" scene when it registered one, else an empty scene with a camera.
    static void Start();
    // Focus loss, then every object destroyed (their OnDestroy run) and the engine reset.
    static void Finish();

    // Frames of 1/30 s on a simulated clock as fast as the machine allows; stops early on Quit
    // (or a stop signal during a headless run).
    static void StepSimulated(SimulatedClock& clock, long long frames);
    [[nodiscard]] static long long SimulatedFrames(double seconds);

    // --headless --seconds N; SIGTERM or SIGINT ends it early, as a closed window does.
    static int RunHeadless(double seconds);
};

}  // namespace engine
