/*
 * Accepts a point that lies on the inner side of, or on, all four edges of a convex quad,
 * whichever way its corners wind.
 */
#include "engine/input/quad.h"

#include <cmath>

namespace engine {

bool QuadContains(const std::array<Vector2, 4>& c, Vector2 p) {
    float area = 0;  // twice the signed area
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    // The negated test also refuses a NaN area.
    if (!(std::fabs(area) > 1e-9f)) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if ((area > 0 && side < 0) || (area < 0 && side > 0)) return false;
    }
    return true;
}

}  // namespace engine
