#pragma once
// Outlines the drawing layer fills with triangles, in whatever 2D space it works in.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas2d.h"

namespace engine::Shapes {

using Path = std::vector<Vector2>;

// A rectangle (corner at x, y) with quarter-circle corners, the radius capped at half a side.
[[nodiscard]] Path RoundedRect(float x, float y, float width, float height, float radius);
// Consecutive points closer than a thousandth dropped, the closing repeat too.
[[nodiscard]] Path WithoutRepeats(const Path& path);
// For each point of a convex closed path, the offset that moves both its edges out by one unit.
[[nodiscard]] Path MiterOffsets(const Path& convex);

// A radial fill of the unit square (v up): the pivot first, then the outline from where the
// fill starts to where amount of it ends, passing through every corner on the way.
[[nodiscard]] Path Pie(SpriteFill fill, int origin, bool clockwise, float amount);

}  // namespace engine::Shapes
