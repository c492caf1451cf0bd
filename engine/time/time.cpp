/*
 * Keeps one frame record for the whole process, which BeginFrame advances and the getters read,
 * narrowed to float where it is summed in double. Real time is the exception: it comes from the
 * current Clock, so Reset does not touch it.
 */
#include "engine/time/time.h"

#include <cmath>

#include "engine/time/clock.h"

namespace engine {

namespace {

// Sums are kept in double: a float sum of 1/30 s steps drifts visibly within a day of play.
struct FrameTime {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    int frames = 0;
};

FrameTime state;

}  // namespace

float Time::deltaTime() { return state.delta; }
float Time::unscaledDeltaTime() { return state.unscaledDelta; }
float Time::timeScale() { return state.scale; }
// Takes effect at the next BeginFrame; the current delta stays as it is.
void Time::SetTimeScale(float scale) { state.scale = std::isfinite(scale) && scale > 0 ? scale : 0.0f; }
float Time::time() { return static_cast<float>(state.time); }
float Time::unscaledTime() { return static_cast<float>(state.unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(state.time - state.levelLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock::Current().RealTimeSeconds()); }
int Time::frameCount() { return state.frames; }

void Time::BeginFrame(float unscaledDelta) {
    // Written as a negated test so that NaN ends up as 0 too.
    if (!(std::isfinite(unscaledDelta) && unscaledDelta > 0)) unscaledDelta = 0;
    state.unscaledDelta = unscaledDelta;
    // A 0.02 s step at scale 0.5 adds 0.01 to time and 0.02 to unscaledTime.
    state.delta = unscaledDelta * state.scale;
    state.time += state.delta;
    state.unscaledTime += unscaledDelta;
    if (state.frames < 2'147'483'647) ++state.frames;
}

void Time::OnSceneLoaded() { state.levelLoadTime = state.time; }

void Time::Reset() { state = FrameTime{}; }

}  // namespace engine
