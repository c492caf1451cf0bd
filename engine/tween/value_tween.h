#pragma once
// A tween of one value (float, Vector2, Vector3 or Color) read and written through an accessor:
// a field of an object, a colour's alpha, or a getter/setter pair.

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/pooled.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine::tweening {

// Colour has no arithmetic of its own; these give every value kind the same three operations.
inline float Plus(float a, float b) { return a + b; }
inline float Minus(float a, float b) { return a - b; }
inline float Times(float a, float s) { return a * s; }
inline Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Minus(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Times(Vector2 a, float s) { return a * s; }
inline Vector3 Plus(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Minus(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Times(Vector3 a, float s) { return a * s; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class T, class Field = T>
struct FieldAccess {
    Field* field = nullptr;
    [[nodiscard]] T Get() const { return *field; }
    void Set(T value) const { *field = value; }  // through the field's own assignment
};

// One axis (0 x, 1 y) of a vector field, written back whole so the field sees the write.
template <class Field>
struct AxisAccess {
    Field* field = nullptr;
    int axis = 0;
    [[nodiscard]] float Get() const { return axis == 0 ? field->x : field->y; }
    void Set(float value) const {
        auto v = static_cast<Vector2>(*field);
        (axis == 0 ? v.x : v.y) = value;
        *field = v;
    }
};

struct AlphaAccess {
    Color* color = nullptr;
    [[nodiscard]] float Get() const { return color->a; }
    void Set(float alpha) const { color->a = alpha; }
};

template <class T>
struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    [[nodiscard]] T Get() const { return getter ? getter() : T{}; }
    void Set(T value) const {
        if (setter) setter(value);
    }
};

template <class T, class Access>
class ValueTween final : public TweenCore {
public:
    ValueTween(Access access, T endValue) : access(std::move(access)), endValue(endValue) {}

    void Release() override {
        TweenCore::Release();
        access = Access{};
    }

protected:
    bool Startup() override {
        start = access.Get();
        end = relative ? Plus(start, endValue) : endValue;
        change = Minus(end, start);
        return true;
    }

    void Render(float eased, int loop) override {
        if (loopType == LoopType::Incremental) {
            access.Set(Plus(start, Times(change, eased + static_cast<float>(loop))));
        } else {
            access.Set(eased == 1.f ? end : Plus(start, Times(change, eased)));  // the end value exactly
        }
    }

private:
    Access access;
    T endValue;
    T start{}, end{}, change{};
};

inline float ValidSeconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.f; }

// A tween of a value owned by `owner`, which is also its target.
template <class T, class Access>
Tween MakeValueTween(const Object& owner, Access access, T endValue, float duration) {
    auto core = pooled::MakeShared<ValueTween<T, Access>>(std::move(access), endValue);
    core->duration = ValidSeconds(duration);
    core->SetTarget(&owner);
    core->Bind(owner);
    return TweenManager::Add(std::move(core));
}

}  // namespace engine::tweening
