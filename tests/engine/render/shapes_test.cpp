/*
 * Checks the geometry helpers by properties of their point lists instead of exact points, since
 * the number of points on a curve is left open. Paths must stay in their rectangle, reach its
 * edges and survive odd arguments such as NaN.
 */
#include "engine/render/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector2;

// The margin absorbs float rounding. A NaN coordinate fails each comparison, so this also rejects
// paths spoiled by a NaN argument.
bool Inside(Vector2 p, float x0, float y0, float x1, float y1) {
    constexpr float e = 1e-4f;
    return p.x >= x0 - e && p.x <= x1 + e && p.y >= y0 - e && p.y <= y1 + e;
}

TEST(Shapes, RoundedRectanglesStayInsideTheirRectAndCapTheRadius) {
    // The rect is 40 by 10, so a radius of 100 is far beyond half its height. The negative and NaN
    // radii must still give a closed shape of full extent.
    for (float radius : {0.f, 3.f, 100.f, -5.f, NAN}) {
        const auto path = engine::Shapes::RoundedRect(10, 20, 40, 10, radius);
        ASSERT_GE(path.size(), 4u) << radius;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vector2 p : path) {
            EXPECT_TRUE(Inside(p, 10, 20, 50, 30)) << radius;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        EXPECT_FLOAT_EQ(minX, 10) << radius;  // the straight edges still reach the rect
        EXPECT_FLOAT_EQ(maxX, 50) << radius;
        EXPECT_FLOAT_EQ(minY, 20) << radius;
        EXPECT_FLOAT_EQ(maxY, 30) << radius;
    }
}

TEST(Shapes, MitersPointOutwardWhicheverWayThePathRuns) {
    const engine::Shapes::Path square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto reversed = square;
    std::reverse(reversed.begin(), reversed.end());
    for (const auto& path : {square, reversed}) {
        const auto offsets = engine::Shapes::MiterOffsets(path);
        for (std::size_t i = 0; i < path.size(); ++i) {
            // Expected positions depend on the corner alone, not on its index, so both directions
            // share them: a coordinate of 0 goes to -1 and 1 goes to 2.
            const Vector2 moved = path[i] + offsets[i];
            // Each corner moves one unit out along both of its edges: to the diagonal neighbour.
            EXPECT_FLOAT_EQ(moved.x, path[i].x * 3 - 1) << i;
            EXPECT_FLOAT_EQ(moved.y, path[i].y * 3 - 1) << i;
        }
    }
}

TEST(Shapes, PiesStartAtThePivotAndKeepToTheSquare) {
    using F = engine::SpriteFill;
    // Even an amount of 0 or NaN, or an origin of -1, must give at least two points within the
    // unit square.
    for (F fill : {F::Radial90, F::Radial180, F::Radial360})
        for (int origin = -1; origin <= 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.f, 0.3f, 1.f, NAN}) {
                    const auto pie = engine::Shapes::Pie(fill, origin, clockwise, amount);
                    ASSERT_GE(pie.size(), 2u);
                    for (const Vector2 p : pie) EXPECT_TRUE(Inside(p, 0, 0, 1, 1));
                }
    // A whole turn passes every corner.
    const auto whole = engine::Shapes::Pie(F::Radial360, 0, true, 1);
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
        EXPECT_NE(std::find_if(whole.begin(), whole.end(),
                               [&](Vector2 p) { return std::fabs(p.x - corner.x) < 1e-5f && std::fabs(p.y - corner.y) < 1e-5f; }),
                  whole.end());
    EXPECT_EQ(whole.front(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
