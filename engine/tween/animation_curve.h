#pragma once
// An authored curve: keyframes with in and out tangents, evaluated as cubic Hermite segments.
// Before the first key and after the last the curve holds the end values.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in time order

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes);

    // A straight line, and the smooth S with flat ends, between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys ordered; a key at the time of another replaces it. Returns its index.
    int AddKey(Keyframe key);
    [[nodiscard]] int length() const noexcept { return static_cast<int>(keys.size()); }
    [[nodiscard]] float Evaluate(float time) const noexcept;
};

}  // namespace engine
