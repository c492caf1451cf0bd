/*
 * Forwards the calls made on a tween handle to the core it shares with its copies, and returns the
 * handle from the setters so they can be chained. Settings need a core that is not killed; control
 * calls also need one that no sequence owns. Delay, loops and the relative flag are frozen once
 * the tween has started, since its time line and end value already rest on them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Negative, infinite and NaN times become 0, so the time line stays finite and ordered.
float Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.f; }
}  // namespace

// Drops any curve as well, because the core prefers a curve over the named ease.
Tween& Tween::SetEase(Ease ease) {
    if (Settable()) {
        core->ease = ease;
        core->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Settable()) core->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Settable() && !core->started) core->delay = Seconds(seconds);
    return *this;
}

// Any negative count is stored as -1, so -5 loops without end.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Settable() && !core->started) {
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
    if (Settable()) core->unscaled = isIndependentUpdate;
    return *this;
}

Tween& Tween::SetRelative(bool isRelative) {
    if (Settable() && !core->started) core->relative = isRelative;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (Settable()) core->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (Settable()) core->SetTarget(target);
    return *this;
}

// Replaces the earlier callback; one set after the start is not called.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (Settable()) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Settable()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Settable()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (Settable()) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Controllable()) core->Kill(complete);
}

void Tween::Complete() {
    if (Controllable()) core->Complete();
}

void Tween::Pause() {
    if (Controllable()) core->paused = true;
}

void Tween::Play() {
    if (Controllable()) core->paused = false;
}

bool Tween::IsActive() const noexcept { return core && !core->killed; }

bool Tween::IsPlaying() const noexcept { return IsActive() && !core->paused && !core->completed; }

// With delay 1, duration 2, 3 loops and position 4.5, played is 3.5 of 6: the result is 3.5 with
// loops and 1.5 within the current one.
float Tween::Elapsed(bool includeLoops) const noexcept {
    if (!core) return 0;
    const double played = std::max(core->position - core->delay, 0.0);
    const double full = core->FullDuration() - core->delay;
    if (includeLoops) return static_cast<float>(std::min(played, full));
    if (core->duration <= 0) return 0;
    // At the very end fmod would give 0, so the full duration is returned instead.
    if (core->completed || played >= full) return core->duration;
    return static_cast<float>(std::fmod(played, static_cast<double>(core->duration)));
}

float Tween::Duration(bool includeLoops) const noexcept {
    if (!core) return 0;
    if (!includeLoops) return core->duration;
    // Infinite for a tween that loops without end.
    return static_cast<float>(core->FullDuration() - core->delay);
}

}  // namespace engine
