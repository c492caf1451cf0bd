/*
 * Drives the transform tweens frame by frame and compares the transform's position, rotation and
 * scale with the motion expected. Punches and shakes are sampled while they run and must end
 * exactly on the rest pose; paths are checked for their route, their speed and the space their
 * waypoints are in. Tests that place objects under a parent tell local from world coordinates. The
 * tweens write straight to the transform, so a test sets the rest pose before it creates the
 * tween.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/random.h"
#include "engine/tween/dotween.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Vector3;

// Angles read back lie in [0, 360): compare them as turns.
Vector3 Turn(Vector3 from, Vector3 to) {
    // The remainder lies between -180 and 180, so going from 350 to 10 degrees counts as a turn of
    // 20, not -340.
    const auto one = [](float d) { return std::remainder(d, 360.f); };
    return {one(to.x - from.x), one(to.y - from.y), one(to.z - from.z)};
}

class TransformTweens : public testsupport::EngineTest {
protected:
    engine::Transform& NewTransform(const char* name = "t") { return engine::GameObject::Create(name)->transform(); }
};

TEST_F(TransformTweens, PunchesSwingAndReturnExactlyToRest) {
    enum class What { Position, Scale, Rotation };
    struct Case {
        What what;
        Vector3 punch;
        float duration;
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {
        {What::Scale, {0.1f, 0.1f, 0.1f}, 0.1f, 10, 1},  // the counter pulse
        {What::Scale, {0.3f, 0.3f, 0}, 0.6f, 1, 1},
        {What::Position, {0, 2, 0}, 1.f, 10, 0.5f},
        {What::Rotation, {3, -4, 25}, 0.7f, 0, 1},  // the egg's wobble
    };
    for (const Case& c : cases) {
        auto& t = NewTransform();
        // Numbers such as 1.3 and 0.7 have no exact binary form. A rest pose rebuilt by adding and
        // removing offsets could miss them by a rounding error and fail the exact comparisons
        // below.
        t.localPosition = {1.3f, -2.7f, 0.1f};
        t.localScale = {0.7f, 1.1f, 1};
        t.localRotation = engine::Quaternion::Euler(0, 0, 33);
        const Vector3 position = t.localPosition, scale = t.localScale;
        const engine::Quaternion rotation = t.localRotation;
        switch (c.what) {
            case What::Position: engine::DOPunchPosition(t, c.punch, c.duration, c.vibrato, c.elasticity); break;
            case What::Scale: engine::DOPunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity); break;
            case What::Rotation: engine::DOPunchRotation(t, c.punch, c.duration, c.vibrato, c.elasticity); break;
        }
        float furthest = 0;
        // The loop ends when the punch does; the cap of 100 frames, about 1.67 s, is longer than
        // the longest case and stops a punch that never ends.
        for (int frame = 0; frame < 100 && engine::TweenManager::ActiveCount() > 0; ++frame) {
            Frame(1.f / 60.f);
            const Vector3 moved = c.what == What::Position ? t.localPosition - position
                                  : c.what == What::Scale  ? t.localScale - scale
                                                           : Turn(rotation.eulerAngles(), t.localEulerAngles());
            furthest = std::max(furthest, moved.magnitude());
        }
        // Frames only sample the swing and can step over its peak, so half the punch is enough as
        // a lower bound. The upper bound allows a little for rounding.
        EXPECT_GT(furthest, 0.5f * c.punch.magnitude()) << static_cast<int>(c.what);
        EXPECT_LE(furthest, c.punch.magnitude() * 1.001f) << static_cast<int>(c.what);
        // The whole pose is compared in each case, so a punch of the scale that disturbed position
        // or rotation would fail too.
        EXPECT_EQ(t.localPosition, position);
        EXPECT_EQ(t.localScale, scale);
        EXPECT_EQ(t.localRotation, rotation);
    }
}

TEST_F(TransformTweens, PunchWithoutVibratoSwingsOutOnceAndBack) {
    auto& t = NewTransform();
    engine::DOPunchPosition(t, {0, 1, 0}, 1.f, 0, 1);
    int turns = 0;
    float last = 0, direction = 1;
    for (int i = 0; i < 60; ++i) {
        Frame(1.f / 60.f);
        const float y = t.localPosition.y;
        EXPECT_GE(y, 0.f) << "never past rest";
        // A negative product means that y moved against the current direction. Heights of 0.5, 0.9
        // and 0.6 give one turn, at the step from 0.9 to 0.6; falling on to 0 adds none.
        if ((y - last) * direction < 0) {
            ++turns;
            direction = -direction;
        }
        last = y;
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(t.localPosition.y, 0.f);
}

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthEndsAtRestAndRepeatsForASeed) {
    // Each call shakes a new object from the same rest position, so two runs can differ only
    // through the state of the random generator.
    const auto shake = [&] {
        auto& t = NewTransform();
        t.localPosition = {5, 5, 0};
        engine::DOShakePosition(t, 0.5f, {0.2f, 0.4f, 0}, 20, 90, false);
        std::vector<Vector3> seen;
        // 30 frames of 1/60 s cover the full 0.5 s, so the last sample is already the rest
        // position.
        for (int i = 0; i < 30; ++i) {
            Frame(1.f / 60.f);
            seen.push_back(t.localPosition);
            EXPECT_LE(std::fabs(t.localPosition.x - 5), 0.2f + 1e-5f);
            EXPECT_LE(std::fabs(t.localPosition.y - 5), 0.4f + 1e-5f);
            // An axis with strength 0 must not move at all, not even by a rounding error.
            EXPECT_EQ(t.localPosition.z, 0.f);
        }
        EXPECT_EQ(t.localPosition, (Vector3{5, 5, 0}));
        return seen;
    };
    engine::Random::InitState(7);
    const auto first = shake();
    // The first run used up random numbers, so the generator has to be seeded again to give the
    // same ones.
    engine::Random::InitState(7);
    EXPECT_EQ(shake(), first);
    engine::Random::InitState(8);
    EXPECT_NE(shake(), first);
    // The bounds above would also pass for an object that hardly moves. More than 5 of the 30
    // samples must therefore be off by over 0.05, a quarter of the strength in x.
    const auto spread = std::count_if(first.begin(), first.end(), [](Vector3 p) { return std::fabs(p.x - 5) > 0.05f; });
    EXPECT_GT(spread, 5);
}

TEST_F(TransformTweens, ShakeRotationAndScaleEndAtRest) {
    auto& t = NewTransform();
    t.localRotation = engine::Quaternion::Euler(0, 0, 10);
    const engine::Quaternion rest = t.localRotation;
    engine::DOShakeRotation(t, 0.3f, {0, 0, 20});
    engine::DOShakeScale(t, 0.3f, {0.5f, 0.5f, 0});
    // Half way through, the rotation must be visibly off its rest value; otherwise the return to
    // rest would prove nothing.
    Advance(0.15);
    EXPECT_NE(t.localRotation, rest);
    Advance(0.15);
    EXPECT_EQ(t.localRotation, rest);
    EXPECT_EQ(t.localScale, Vector3::one());
}

TEST_F(TransformTweens, PathPassesThroughItsWaypointsAtConstantSpeed) {
    // The resource icon's flight: a curve through a point lifted above the straight line.
    auto& t = NewTransform();
    const Vector3 start{0, 0, 0}, middle{1, 2, 0}, end{2, 0, 0};
    t.SetPosition(start);
    // A path begins at the object's own position, which is also the first waypoint here. The
    // doubled point must not hold the object up: a frame without movement would fail the speed
    // check at the end.
    engine::DOPath(t, {start, middle, end}, 1.f, 10).SetEase(Ease::Linear);
    std::vector<float> steps;
    Vector3 last = start;
    float closest = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        steps.push_back(Vector3::Distance(last, t.position()));
        closest = std::min(closest, Vector3::Distance(t.position(), middle));
        last = t.position();
        // Index 14 is the 15th of 30 frames, which is 0.5 s.
        if (i == 14) {
            EXPECT_LT(Vector3::Distance(t.position(), middle), 1e-3f) << "half way along a symmetric path";
        }
    }
    EXPECT_LT(closest, 1e-3f);
    EXPECT_EQ(t.position(), end);
    // Equal steps mean constant speed. A slowest step of 0 makes the quotient infinite, so a stall
    // fails as well.
    const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*fastest / *slowest, 1.1f);  // by the curve's own parameter it would be over 2
}

TEST_F(TransformTweens, PathStartsFromWhereTheObjectIsWhenTheTweenStarts) {
    auto& t = NewTransform();
    t.SetPosition({0, 0, 0});
    engine::DOPath(t, {{0, 4, 0}, {4, 4, 0}}, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Advance(0.3);
    t.SetPosition({4, 0, 0});  // moved during the delay
    // The delay ends with these frames. A path that had stored its start when it was created would
    // now put the object near the origin, 4 units away.
    Advance(0.2);
    EXPECT_LT(Vector3::Distance(t.position(), {4, 0, 0}), 0.2f);
    Advance(1.0);
    EXPECT_EQ(t.position(), (Vector3{4, 4, 0}));
}

TEST_F(TransformTweens, LocalPathTravelsWithItsParent) {
    // A reward pop-up flying off a machine that is itself moving: the curve lives in the
    // parent's space, so the parent's motion carries it along.
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition({10, 10, 0});
    auto& t = engine::GameObject::Create("child", parent)->transform();
    engine::DOLocalPath(t, {{1, 2, 0}, {2, 0, 0}}, 1.f, 10).SetEase(Ease::Linear);
    engine::DOMoveX(parent->transform(), 30, 1.f).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_LT(Vector3::Distance(t.localPosition, {1, 2, 0}), 0.05f) << "half way along a symmetric path";
    const Vector3 parentNow = parent->transform().position();
    // The parent is half way from 10 to 30, so the child should be near x = 20 + 1 and y = 10 + 2
    // in the world.
    EXPECT_LT(Vector3::Distance(t.position(), parentNow + Vector3{1, 2, 0}), 0.05f);
    // 1.1 s in total takes both tweens past their end: the parent stands at 30 and the child at 30
    // + 2 = 32.
    Advance(0.6);
    EXPECT_EQ(t.localPosition, (Vector3{2, 0, 0}));
    EXPECT_EQ(t.position(), (Vector3{32, 10, 0}));
}

TEST_F(TransformTweens, LocalPathStartsFromTheLocalPositionAndLeavesWorldPathsAlone) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition({100, 0, 0});
    auto& local = engine::GameObject::Create("local", parent)->transform();
    auto& world = engine::GameObject::Create("world", parent)->transform();
    local.localPosition = {5, 0, 0};
    // Both children stand at x = 105 in the world, so reading a start or a waypoint in the wrong
    // space puts them 100 units off.
    world.localPosition = {5, 0, 0};
    engine::DOLocalPath(local, {{5, 4, 0}}, 1.f).SetEase(Ease::Linear);
    engine::DOPath(world, {{5, 4, 0}}, 1.f).SetEase(Ease::Linear);
    Frame();
    // The path is 4 units long and takes 1 s, so the first frame covers about 0.13.
    EXPECT_LT(Vector3::Distance(local.localPosition, {5, 0, 0}), 0.3f) << "no jump to the parent's origin";
    Advance(1.1);
    EXPECT_EQ(local.localPosition, (Vector3{5, 4, 0}));
    EXPECT_EQ(world.position(), (Vector3{5, 4, 0}));  // world waypoints stay world waypoints
}

TEST_F(TransformTweens, AxisMovesLeaveTheOtherAxesToOtherTweens) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().localPosition = {10, 10, 0};
    auto& t = engine::GameObject::Create("child", parent)->transform();
    // The two world moves overlap and have different lengths. If one wrote the whole position
    // instead of its own axis, it would undo the progress of the other.
    engine::DOMoveX(t, 20, 0.5f);
    engine::DOMoveY(t, 0, 1.f);
    engine::DOLocalMoveY(t, 3, 0.2f).SetDelay(1.f);
    Advance(1.0);
    EXPECT_NEAR(t.position().x, 20.f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.f, 1e-4f);
    Advance(0.2);
    // World x = 20 under a parent at x = 10 is local x = 10, and the later local y tween must
    // leave it there.
    EXPECT_NEAR(t.localPosition.x, 10.f, 1e-4f);
    EXPECT_EQ(t.localPosition.y, 3.f);
}

TEST_F(TransformTweens, RotateTakesTheShortWayRound) {
    auto& t = NewTransform();
    t.SetLocalEulerAngles({0, 0, 350});
    engine::DOLocalRotate(t, {0, 0, 30}, 1.f).SetEase(Ease::Linear);
    // From 350 to 30 degrees the short way is 40 degrees, so half way is 350 + 20 = 370, read back
    // as 10.
    Advance(0.5);
    EXPECT_NEAR(t.localEulerAngles().z, 10.f, 1e-2f);  // through 0, not back through 180
    Advance(0.5);
    EXPECT_NEAR(t.localEulerAngles().z, 30.f, 1e-2f);
}

TEST_F(TransformTweens, ScaleByNumberAndVector) {
    auto& t = NewTransform();
    engine::DOScale(t, 2.f, 0.5f);
    Advance(0.5);
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 2}));
    // The second tween starts from the scale of 2 left by the first. Its end value holds a 0,
    // which must be reached exactly like any other number.
    engine::DOScale(t, Vector3{1, 3, 0}, 0.5f);
    Advance(0.5);
    EXPECT_EQ(t.localScale, (Vector3{1, 3, 0}));
}

}  // namespace
