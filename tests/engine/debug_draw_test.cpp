/*
 * Checks that debug lines are recorded only while drawing is switched on and are dropped when a
 * frame ends.
 */
#include "engine/debug_draw.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/math_print.h"

namespace {

using engine::DebugDraw;

class DebugDrawTest : public testsupport::EngineTest {};

TEST_F(DebugDrawTest, RecordsNothingUntilEnabled) {
    EXPECT_FALSE(DebugDraw::IsEnabled());
    DebugDraw::Line({0, 0}, {1, 1});
    EXPECT_TRUE(DebugDraw::Lines().empty());

    DebugDraw::SetEnabled(true);
    DebugDraw::Line({0, 0}, {1, 1}, engine::Color::black());
    ASSERT_EQ(DebugDraw::Lines().size(), 1u);
    EXPECT_EQ(DebugDraw::Lines()[0].b, (engine::Vector3{1, 1}));
    EXPECT_EQ(DebugDraw::Lines()[0].color, engine::Color::black());

    // Switching off empties the list at once, without waiting for a frame to end.
    DebugDraw::SetEnabled(false);
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, LinesLastUntilTheEndOfTheFrame) {
    DebugDraw::SetEnabled(true);
    DebugDraw::Line({0, 0}, {1, 0});
    DebugDraw::Line({0, 0}, {0, 1});
    EXPECT_EQ(DebugDraw::Lines().size(), 2u);
    Frame();
    EXPECT_TRUE(DebugDraw::Lines().empty());
    // The frame clears the lines but not the switch, so drawing goes on in the next one.
    EXPECT_TRUE(DebugDraw::IsEnabled());
}

}  // namespace
