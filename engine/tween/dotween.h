#pragma once
// The tween library's front door: generic value tweens, sequences, kills, and the virtual
// tweens (a delayed call, a float handed to a callback).

#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;

class DOTween {
public:
    // From the getter's value when the tween starts to endValue. No target: give one with
    // SetTarget when the setter writes into an object that may be destroyed.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

    static engine::Sequence Sequence();

    // Each returns how many tweens it killed; complete: each jumps to its end first.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int KillTweensOf(const Object* target, bool complete = false) { return Kill(target, complete); }
};

// The shortcut form on an object: kills every tween whose target it is.
inline int DOKill(const Object& target, bool complete = false) { return DOTween::Kill(&target, complete); }

class DOVirtual {
public:
    // Calls back once the delay is over; on unscaled time unless told otherwise.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    // Hands the tweened value to onVirtualUpdate every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
};

}  // namespace engine
