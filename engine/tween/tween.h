#pragma once
// Tween: a handle on an animation the tween manager runs. Handles share the animation; an empty
// handle is valid and every call on it does nothing, like a null tween reference. Settings are
// read when the tween starts (after its delay, on a tween update), so they can follow creation.

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tweening::TweenCore> core) noexcept : core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // The curve's time runs over the tween; its value is the eased fraction.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // -1 loops without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, so it goes on while the game's time scale is 0.
    Tween& SetUpdate(bool isIndependentUpdate);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool isRelative = true);
    Tween& SetId(std::string id);
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // complete: jump to the end first, firing OnComplete. Tweens inside a sequence belong to
    // it and ignore Kill, Complete, Pause and Play.
    void Kill(bool complete = false);
    // To the end, OnComplete, then killed. Nothing for a tween that loops without end.
    void Complete();
    void Pause();
    void Play();

    [[nodiscard]] bool IsActive() const noexcept;
    [[nodiscard]] bool IsPlaying() const noexcept;
    // Seconds played, delay excluded.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const noexcept;
    [[nodiscard]] float Duration(bool includeLoops = true) const noexcept;

    // Holds a tween (alive or not).
    explicit operator bool() const noexcept { return core != nullptr; }
    [[nodiscard]] const std::shared_ptr<tweening::TweenCore>& Core() const noexcept { return core; }

protected:
    [[nodiscard]] bool Settable() const noexcept { return core && !core->killed; }
    [[nodiscard]] bool Controllable() const noexcept { return Settable() && !core->sequenced; }

    std::shared_ptr<tweening::TweenCore> core;
};

}  // namespace engine
