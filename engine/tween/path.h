#pragma once
// A Catmull-Rom curve through a list of points, walked at constant speed: each segment is
// sampled `resolution` times and a fraction of the way maps to a fraction of the length.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Points that repeat the one before them are dropped: a zero-length segment would loop.
    CatmullRomPath(std::vector<Vector3> points, int resolution);

    // fraction 0 is the first point, 1 the last; outside [0, 1] it holds the ends.
    [[nodiscard]] Vector3 PointAt(float fraction) const;
    [[nodiscard]] float Length() const noexcept { return lengths.empty() ? 0.f : lengths.back(); }
    [[nodiscard]] const std::vector<Vector3>& Points() const noexcept { return points; }

private:
    [[nodiscard]] Vector3 OnSegment(int segment, float t) const;

    std::vector<Vector3> points;
    std::vector<float> lengths;  // along the path at every sample, from 0
    int resolution = 1;
};

}  // namespace engine
