/*
 * Moves one tween along a time line that begins with its delay and goes on with its loops. Advance
 * adds a frame's time and GoTo does the work: it starts the tween once the delay is over, walks
 * the loops passed, renders, then fires callbacks. Reaching the end only marks the tween
 * completed; killing it is a separate step, taken by Advance and, outside a sequence, by Complete.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine::tweening {

namespace {
// A loop of a few microseconds over a long frame would otherwise pass millions of loop ends.
constexpr int kMaxLoopSteps = 1000;
// Stays below the largest 32-bit int, so the cast of an endless tween's loop index cannot
// overflow.
constexpr double kMaxLoopIndex = 2'000'000'000.0;
// Frame steps summed from float deltas may fall a hair short of the end.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenCore::SetTarget(const Object* newTarget) {
    target = newTarget;
    targetLife = newTarget ? newTarget->Life() : nullptr;
}

void TweenCore::Bind(const Object& owner) { boundLife = owner.Life(); }

// A life that was never set does not count as gone, so a tween without a target runs on.
bool TweenCore::Gone() const noexcept {
    return (targetLife && !targetLife->alive) || (boundLife && !boundLife->alive);
}

// Delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::FullDuration() const noexcept {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

void TweenCore::Advance(double dt) {
    if (killed || paused) return;
    GoTo(position + dt);
    if (completed && !killed) Kill(false);
}

void TweenCore::GoTo(double to) {
    if (killed) return;
    if (Gone()) {
        EndSilently();
        return;
    }
    // A callback may call GoTo on this tween again. The inner call raises epoch, so the outer one
    // sees a value other than its own and stops before it renders an outdated position.
    const unsigned mine = ++epoch;
    position = to > 0 ? to : 0.0;
    const double active = position - delay;
    if (!started) {
        if (active < 0) return;
        // Set before Startup and OnStart, so a nested GoTo does not start the tween twice.
        started = true;
        if (!Startup()) {
            EndSilently();
            return;
        }
        Fire(onStart, "OnStart");
        if (killed || epoch != mine) return;
    }

    int loop = 0;
    double fraction = 1;
    bool finished = true;
    const bool endless = loops < 0;
    const int count = std::max(loops, 1);
    if (!endless && position + kEndSlack >= FullDuration()) {
        loop = count - 1;
    } else if (duration > 0) {
        const double played = std::max(active, 0.0);
        // With duration 2 and 4 loops, 5 seconds played give whole 2, loop 2 and fraction 0.5.
        const double whole = std::floor(played / duration);
        loop = static_cast<int>(std::min(whole, endless ? kMaxLoopIndex : count - 1.0));
        fraction = std::min((played - loop * static_cast<double>(duration)) / duration, 1.0);
        finished = false;
    }  // a zero-length tween that loops without end is over at once, like any zero-length one

    if (loop < loopShown) loopShown = loop;  // a sequence rewinding us
    // Loops beyond the last 1000 are skipped without their loop hooks.
    if (loop - loopShown > kMaxLoopSteps) loopShown = loop - kMaxLoopSteps;
    while (loopShown < loop) {
        if (RendersEveryLoop()) RenderLoop(1.0, loopShown);
        if (killed || epoch != mine) return;
        LoopEnded();
        ++loopShown;
        LoopBegun(loopShown);
        if (killed || epoch != mine) return;
    }

    RenderLoop(fraction, loop);
    if (killed || epoch != mine) return;
    Fire(onUpdate, "OnUpdate");
    if (killed || epoch != mine) return;
    if (!finished) {
        // Going back before the end clears the flag, so OnComplete fires again the next time the
        // end is reached.
        completed = false;
    } else if (!completed) {
        completed = true;
        LoopEnded();
        if (killed || epoch != mine) return;
        Fire(onComplete, "OnComplete");
    }
}

void TweenCore::RenderLoop(double fraction, int loop) {
    auto f = static_cast<float>(fraction);
    // Odd loops run backwards: fraction 0.25 becomes 0.75. Two loops therefore finish at fraction
    // 0, back at the start value.
    if (loopType == LoopType::Yoyo && (loop & 1)) f = 1.f - f;
    Render(Eased(f), loop);
}

float TweenCore::Eased(float fraction) const {
    if (easeCurve) {
        // Stretches the fraction over the curve's own time: with a last key at 2, fraction 0.5 is
        // evaluated at 1.
        const float end = easeCurve->keys.empty() ? 1.f : easeCurve->keys.back().time;
        return easeCurve->Evaluate(fraction * end);
    }
    return ApplyEase(ease, fraction);
}

void TweenCore::Complete() {
    if (killed || loops < 0) return;
    if (!completed) GoTo(FullDuration());
    // A tween in a sequence stays completed but alive, so the sequence can still rewind it.
    if (!killed && !sequenced && completed) Kill(false);
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && loops >= 0 && !completed) {
        GoTo(FullDuration());
        if (killed) return;
    }
    // Set before OnKill fires, so a Kill from inside that callback returns at once.
    killed = true;
    const std::function<void()> last = std::move(onKill);
    Fire(last, "OnKill");
}

// A callback may hold a handle to its own tween; clearing it breaks that cycle, which would keep
// the core alive.
void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    easeCurve.reset();
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // The log names the target when it is still there.
    Object* context = targetLife && targetLife->alive ? const_cast<Object*>(target) : nullptr;
    World::Guard(what, context, callback);
}

}  // namespace engine::tweening
