/*
 * Builds outlines as lists of points. RoundedRect and Pie make them from a few numbers,
 * WithoutRepeats tidies one, and MiterOffsets tells how each point moves when the edges go
 * outward. The functions share no state and leave their input unchanged.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::Shapes {

namespace {

bool Same(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

struct Turn {
    Vector2 pivot;
    float start;  // degrees, counter-clockwise from +u
    float span;
};

// Works out the pivot, the starting angle and the full span of a radial fill. For quarters and
// halves the table gives the middle direction, and half the span is added for clockwise or taken
// off otherwise: a quarter from the bottom-left runs from 90 down to 0 clockwise, or from 0 up to
// 90.
Turn TurnOf(SpriteFill fill, int origin, bool clockwise) {
    const auto o = static_cast<std::size_t>(std::clamp(origin, 0, 3));
    const float toward = clockwise ? 1.f : -1.f;
    switch (fill) {
        case SpriteFill::Radial90: {
            // Corners bottom-left, top-left, top-right, bottom-right; the quarter's middle points inward.
            constexpr Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            constexpr float middles[4] = {45, 315, 225, 135};
            return {pivots[o], middles[o] + 45 * toward, 90};
        }
        case SpriteFill::Radial180: {
            // Edges bottom, left, top, right; the half opens away from the edge.
            constexpr Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            constexpr float inward[4] = {90, 0, 270, 180};
            return {pivots[o], inward[o] + 90 * toward, 180};
        }
        default: {
            constexpr float sides[4] = {270, 180, 90, 0};  // bottom, left, top, right
            return {{0.5f, 0.5f}, sides[o], 360};
        }
    }
}

}  // namespace

Path RoundedRect(float x, float y, float width, float height, float radius) {
    if (!std::isfinite(radius)) radius = 0;
    radius = std::clamp(radius, 0.f, std::min(width, height) / 2);
    if (radius < 0.5f) return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    // Longer arcs get more pieces: radius 20 gives 12 per corner, and from 44 up it stays at 24.
    const int segments = std::clamp(static_cast<int>(radius / 2) + 2, 2, 24);
    const Vector2 centres[4] = {{x + width - radius, y + radius},
                                {x + width - radius, y + height - radius},
                                {x + radius, y + height - radius},
                                {x + radius, y + radius}};
    Path path;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -Mathf::PI / 2 + static_cast<float>(corner) * Mathf::PI / 2;
        for (int i = 0; i <= segments; ++i) {
            const float a = start + (Mathf::PI / 2) * static_cast<float>(i) / static_cast<float>(segments);
            path.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return path;
}

// Each point is compared with the last one kept, not with its neighbour in the input, so a run of
// tiny steps still leaves points behind once it has moved far enough.
Path WithoutRepeats(const Path& path) {
    Path out;
    for (const Vector2 p : path)
        if (out.empty() || !Same(out.back(), p)) out.push_back(p);
    while (out.size() > 1 && Same(out.back(), out.front())) out.pop_back();
    return out;
}

// Needs a path without repeats: two equal neighbours make an edge with no length and a zero
// normal, and the offset there then follows one edge only.
Path MiterOffsets(const Path& convex) {
    const std::size_t n = convex.size();
    if (n == 0) return {};
    Vector2 centre;
    for (const Vector2 p : convex) centre += p;
    centre = centre / static_cast<float>(n);
    Path normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = convex[i], b = convex[(i + 1) % n];
        const Vector2 d = b - a;
        const float len = d.magnitude();
        Vector2 normal = len > 0 ? Vector2{d.y / len, -d.x / len} : Vector2{};
        const Vector2 mid = (a + b) * 0.5f - centre;
        if (normal.x * mid.x + normal.y * mid.y < 0) normal = -normal;  // outward, whichever way the path runs
        normals[i] = normal;
    }
    Path offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
        // The offset is the sum of both normals over 1 plus their dot product: normals (1, 0) and
        // (0, 1) give (1, 1), and a straight run gives the normal itself.
        const float k = std::max(0.25f, 1 + n1.x * n2.x + n1.y * n2.y);  // miters no longer than two units
        offsets[i] = (n1 + n2) / k;
    }
    return offsets;
}

Path Pie(SpriteFill fill, int origin, bool clockwise, float amount) {
    const Turn turn = TurnOf(fill, origin, clockwise);
    const float dir = clockwise ? -1.f : 1.f;
    const float sweep = turn.span * Mathf::Clamp01(std::isfinite(amount) ? amount : 0.f);
    std::vector<float> steps;  // degrees along the sweep
    const int segments = static_cast<int>(turn.span / 5);
    for (int i = 0; i <= segments; ++i) steps.push_back(sweep * static_cast<float>(i) / static_cast<float>(segments));
    // The corners must be points of the outline, or the pie cuts them off.
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 d = corner - turn.pivot;
        if (std::fabs(d.x) + std::fabs(d.y) < 1e-4f) continue;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Adding 720 keeps the value positive, since fmod keeps the sign. Clockwise from the top
        // with amount 0.25, start and sweep are both 90: corner (1, 1) at 45 degrees lies 45 along
        // and goes in, while corner (0, 1) at 135 lies 315 along and stays out.
        const float along = std::fmod((angle - turn.start) * dir + 720.f, 360.f);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    Path out{turn.pivot};
    for (const float along : steps) {
        const float a = (turn.start + dir * along) * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        // Out from the pivot to the square's edge.
        float t = 1e9f;
        // The margin matters for a pivot on an edge: the cosine of 90 degrees can come out
        // slightly negative, and dividing by it would give t = 0 and drop the point onto the
        // pivot.
        if (dx > 1e-6f) t = std::min(t, (1 - turn.pivot.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -turn.pivot.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - turn.pivot.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -turn.pivot.y / dy);
        out.push_back({std::clamp(turn.pivot.x + dx * t, 0.f, 1.f), std::clamp(turn.pivot.y + dy * t, 0.f, 1.f)});
    }
    return out;
}

}  // namespace engine::Shapes
