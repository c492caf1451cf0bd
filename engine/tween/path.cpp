/*
 * Builds a smooth curve through points and finds positions on it by distance travelled. The
 * constructor filters the points and walks the curve once, storing the running length at each
 * sample. PointAt then searches that table for the wanted length, turns the hit into a segment and
 * a local t, and has OnSegment evaluate the cubic.
 */
#include "engine/tween/path.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSamePoint = 1e-4f;
constexpr int kMaxResolution = 1000;
}  // namespace

// The parameter hides the member of the same name, so the body uses this->resolution to get the
// clamped value. Fewer than two distinct points leave lengths empty, which PointAt and Length test
// for.
CatmullRomPath::CatmullRomPath(std::vector<Vector3> input, int resolution)
    : resolution(std::clamp(resolution, 1, kMaxResolution)) {
    points.reserve(input.size());
    // Each point is compared with the last one kept, so a run of tiny steps still yields a point
    // once they add up to more than kSamePoint.
    for (const Vector3& p : input)
        if (points.empty() || Vector3::Distance(points.back(), p) > kSamePoint) points.push_back(p);
    if (points.size() < 2) return;
    const int segments = static_cast<int>(points.size()) - 1;
    lengths.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(this->resolution) + 1);
    lengths.push_back(0);
    Vector3 previous = points.front();
    for (int s = 0; s < segments; ++s) {
        // Starting at 1 avoids storing a shared segment end twice. Three points at resolution 10
        // give 21 lengths, and index 10 is the middle point.
        for (int i = 1; i <= this->resolution; ++i) {
            const Vector3 p = OnSegment(s, static_cast<float>(i) / static_cast<float>(this->resolution));
            lengths.push_back(lengths.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

// The cubic gives exactly p1 at t = 0 and p2 at t = 1 up to rounding, so segments join; p0 and p3
// only shape the tangents.
Vector3 CatmullRomPath::OnSegment(int segment, float t) const {
    const int last = static_cast<int>(points.size()) - 1;
    const Vector3& p1 = points[static_cast<std::size_t>(segment)];
    const Vector3& p2 = points[static_cast<std::size_t>(segment + 1)];
    // Past the ends the curve mirrors its first and last step.
    const Vector3 p0 = segment > 0 ? points[static_cast<std::size_t>(segment - 1)] : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 <= last ? points[static_cast<std::size_t>(segment + 2)] : p2 + (p2 - p1);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points.empty()) return {};
    // Written as a negated comparison so that a NaN fraction also lands on the first point.
    if (lengths.empty() || !(fraction > 0)) return points.front();
    if (fraction >= 1 || Length() <= 0) return points.back();
    const float along = fraction * Length();
    // The first sample at or past `along`; the one before it is behind.
    const auto after = std::lower_bound(lengths.begin() + 1, lengths.end(), along);
    if (after == lengths.end()) return points.back();
    const auto sample = static_cast<int>(after - lengths.begin());
    const float behind = *(after - 1);
    const float step = *after - behind;
    const float within = step > 0 ? (along - behind) / step : 0.f;
    // In segment units: the whole part is the segment, the rest how far along it.
    const float u = (static_cast<float>(sample - 1) + within) / static_cast<float>(resolution);
    // At the very end u can equal the number of segments; the cap then gives the last segment at t
    // = 1.
    const int segment = std::min(static_cast<int>(u), static_cast<int>(points.size()) - 2);
    return OnSegment(segment, u - static_cast<float>(segment));
}

}  // namespace engine
