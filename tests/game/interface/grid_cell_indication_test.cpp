/*
 * Checks the marker drawn on a grid cell: the size and place of its frame, the colour of each
 * state, and the arrow that points toward an obstacle. The fixture instantiates the authored
 * prefab once per test and offers a movable target. The tests call BeginPlay repeatedly on that
 * one marker, so a later call also shows what is kept from an earlier one. The direction comes
 * from the target's position unless the static NearestObjectPoint hook supplies another point.
 */
#include "game/interface/grid_cell_indication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/grid_cell_indication_prefab.h"
#include "support/engine_fixture.h"
#include "support/math_print.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::GridCellIndication;
using EState = GridCellIndication::EState;

// The authored marker, and an obstacle to point at.
class GridCellIndicationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = engine::Assets::Instantiate(Tolvar::Content::GridCellIndicationPrefab());
        marker = go->GetComponent<GridCellIndication>();
        ASSERT_NE(marker, nullptr);
        target = &GameObject::Create("obstacle")->transform();
    }
    void TearDown() override {
        // The hook is static and a test's lambda captures local variables by reference. Left in
        // place, it would be called in a later test with those variables gone.
        GridCellIndication::NearestObjectPoint = nullptr;
        EngineTest::TearDown();
    }

    [[nodiscard]] engine::SpriteRenderer& Border() const { return *marker->Border; }
    [[nodiscard]] bool ArrowShown() const { return marker->Arrow->gameObject().activeSelf(); }
    // The frame's turn about z in degrees, in [0, 360).
    [[nodiscard]] float FrameAngle() const { return Border().transform().localRotation.eulerAngles().z; }
    // How far apart two turns are, whichever way round.
    static float Gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }

    GridCellIndication* marker = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(GridCellIndicationTest, BeginPlayCentresTheFrameOnTheFootprint) {
    struct Case {
        Vector3 pos;
        Vector2Int size;
        float z, scale;
        Vector2 drawn;
        Vector3 frameAt;
    };
    // The frame is drawn at size * scale, so 1 x 1 at 1.1 becomes 1.1 x 1.1. Its centre is offset
    // by (size - 1) / 2, which puts a 2 x 3 footprint at (0.5, 1). The scale does not move the
    // centre.
    const Case cases[] = {
        {{3, 4, 0}, {1, 1}, -0.1f, 1.1f, {1.1f, 1.1f}, {0, 0, -0.1f}},  // merge marker over a unit
        {{0, 0, 0}, {2, 3}, -0.55f, 1, {2, 3}, {0.5f, 1, -0.55f}},      // a 2 x 3 obstacle
        {{-2, 5, 0}, {3, 1}, -0.55f, 1, {3, 1}, {1, 0, -0.55f}},        // a gateway, height 1
    };
    for (const Case& c : cases) {
        marker->BeginPlay(c.pos, c.size, EState::MERGE, nullptr, c.z, c.scale);
        EXPECT_EQ(marker->transform().position(), c.pos);
        EXPECT_FLOAT_EQ(Border().size.x, c.drawn.x) << c.size.x << " x " << c.size.y;
        EXPECT_FLOAT_EQ(Border().size.y, c.drawn.y) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(Border().transform().localPosition, c.frameAt) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(marker->CurrentState, EState::MERGE);
    }
}

TEST_F(GridCellIndicationTest, EachStateHasItsColourOnFrameAndArrow) {
    struct Case {
        EState state;
        Color color;
    };
    const Case cases[] = {
        {EState::MERGE, Color::Hex(0xFFC93C)},           // gold
        {EState::PLACE_OBSTACLE, Color::Hex(0x3A86FF)},  // blue
        {EState::PLACE, Color::Hex(0x8EE86B)},           // green
        {EState::TBA, Color::clear()},                   // no colour authored
    };
    for (const Case& c : cases) {
        // A target is passed for every state, so the arrow's colour is checked even where the
        // arrow itself is hidden.
        marker->BeginPlay({}, {1, 1}, c.state, target, -0.1f, 1);
        EXPECT_EQ(Border().color, c.color) << static_cast<int>(c.state);
        EXPECT_EQ(marker->Arrow->color, c.color) << static_cast<int>(c.state);
    }
}

TEST_F(GridCellIndicationTest, AStateBeyondTheColourListIsDrawnAllZero) {
    const Color red{1, 0, 0, 1};
    // With one colour left, only state index 0 has an entry; the others must not read past the end
    // of the list.
    marker->StateColors = {red};
    const std::pair<EState, Color> cases[] = {
        {EState::MERGE, red}, {EState::PLACE_OBSTACLE, Color::clear()}, {EState::PLACE, Color::clear()}};
    for (auto [state, color] : cases) {
        marker->BeginPlay({}, {1, 1}, state, target, -0.1f, 1);
        EXPECT_EQ(Border().color, color) << static_cast<int>(state);
    }
    // An empty list is the extreme case, where even the first state has no colour.
    marker->StateColors.clear();
    marker->BeginPlay({}, {1, 1}, EState::MERGE, nullptr, -0.1f, 1);
    EXPECT_EQ(Border().color, Color::clear());
    EXPECT_EQ(Border().color.a, 0.f);  // not the default white: invisible
}

TEST_F(GridCellIndicationTest, TheFrameTurnsItsDownSideTowardTheTarget) {
    struct Case {
        Vector2 target;  // relative to the marker at (1, 2)
        float angle;
    };
    // The angle is atan2(x, -y) in degrees, because the frame points down when unturned. For (2,
    // -1) that is atan2(2, 1) = 63.43, and straight up gives 180.
    const Case cases[] = {
        {{1, 0}, 90},     {{0, -1}, 0},       {{-1, 0}, -90},       {{0, 1}, 180},
        {{1, -1}, 45},    {{-1, 1}, -135},    {{2, -1}, 63.434949f}, {{-0.5f, -3}, -9.462322f},
        {{0, 0}, 0},      {{0.000001f, 0}, 0},  // on the marker itself: no direction
    };
    for (const Case& c : cases) {
        // The offsets are added to the marker's own position. A marker away from the origin
        // reveals code that uses the target's position instead of the difference.
        target->localPosition = {1 + c.target.x, 2 + c.target.y, 0};
        marker->BeginPlay({1, 2, 0}, {1, 1}, EState::PLACE_OBSTACLE, target, -0.1f, 1);
        EXPECT_TRUE(ArrowShown());
        EXPECT_LT(Gap(FrameAngle(), c.angle), 1e-3f) << c.target.x << ", " << c.target.y;
        const float length = c.target.magnitude();
        // The direction is checked as a vector too, but not for targets on the marker, where
        // dividing by the length would be meaningless.
        if (length > 0.001f) {  // the frame's local -y now points at the target
            const Vector3 down = Border().transform().localRotation * Vector3{0, -1, 0};
            EXPECT_NEAR(down.x, c.target.x / length, 1e-5f) << c.target.x << ", " << c.target.y;
            EXPECT_NEAR(down.y, c.target.y / length, 1e-5f) << c.target.x << ", " << c.target.y;
        }
    }
}

TEST_F(GridCellIndicationTest, TheArrowAimsAtTheNearestCellTheBoardGives) {
    // Records the arguments of each call, to check that the object's position comes first and the
    // marker's second.
    std::vector<std::pair<Vector3, Vector3>> asked;
    // A 2 x 2 obstacle anchored at (3, 0): its cell (3, 1) is the nearest to a marker at (2, 1).
    GridCellIndication::NearestObjectPoint = [&](Vector3 objectPos, Vector3 myPos) {
        asked.emplace_back(objectPos, myPos);
        return Vector3{3, 1, 0};
    };
    // From (2, 1) the anchor at (3, 0) lies diagonally at 45 degrees, while the cell (3, 1) lies
    // at 90, so the angle shows which point was used.
    target->localPosition = {3, 0, 0};
    marker->BeginPlay({2, 1, 0}, {1, 1}, EState::PLACE_OBSTACLE, target, -0.1f, 1);
    // One BeginPlay asks the board once. The assert also protects the access to the first entry
    // below.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, (Vector3{3, 0, 0}));
    EXPECT_EQ(asked[0].second, (Vector3{2, 1, 0}));
    EXPECT_LT(Gap(FrameAngle(), 90), 1e-3f);  // straight right, not down toward the anchor
}

TEST_F(GridCellIndicationTest, OnlyAPlaceNextToAnObstacleShowsTheArrow) {
    struct Step {
        EState state;
        bool withTarget;
        bool arrow;
    };
    // The order of the steps matters: one marker runs through them all, and each TBA row expects
    // the arrow setting left by the row before it.
    const Step steps[] = {
        {EState::PLACE_OBSTACLE, true, true},
        {EState::MERGE, true, false},
        {EState::PLACE_OBSTACLE, false, false},  // a bomb's obstacle marker
        {EState::PLACE, true, false},
        {EState::TBA, true, false},  // TBA keeps the last setting...
        {EState::PLACE_OBSTACLE, true, true},
        {EState::TBA, false, true},  // ...either way
    };
    int i = 0;
    for (const Step& s : steps) {
        target->localPosition = {1, 0, 0};
        marker->BeginPlay({}, {1, 1}, s.state, s.withTarget ? target : nullptr, -0.1f, 1);
        EXPECT_EQ(ArrowShown(), s.arrow) << "step " << i;
        // The other states also turn the frame back upright, including TBA while it keeps the
        // arrow visible.
        if (s.state != EState::PLACE_OBSTACLE) {
            EXPECT_EQ(Border().transform().localRotation, engine::Quaternion::identity()) << "step " << i;
        }
        ++i;
    }
}

TEST_F(GridCellIndicationTest, AClearedObstacleLeavesNoArrow) {
    target->localPosition = {1, 0, 0};
    marker->BeginPlay({}, {1, 1}, EState::PLACE_OBSTACLE, target, -0.1f, 1);
    ASSERT_TRUE(ArrowShown());
    // The marker still refers to the target when the obstacle goes away, as happens when it is
    // cleared during play.
    engine::Destroy(&target->gameObject());
    // Called directly and not through BeginPlay, which would pass a new target. This way the
    // marker has to notice that its stored one is gone.
    marker->PlaceObstacleState();
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(marker->ObjectOfInterest);
}

}  // namespace
