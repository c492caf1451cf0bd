/*
 * Pins the easing functions and the keyed animation curve to known values. The ease tests sample
 * ApplyEase at the ends, in the middle and along a fine grid; the curve tests build keys directly,
 * through AddKey or through helpers, and then call Evaluate inside and outside the key range.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/tween/animation_curve.h"

namespace {

using engine::Ease;

// This list is kept by hand: an ease left out here also escapes the endpoint, continuity and
// finiteness checks.
constexpr Ease kAllEases[] = {
    Ease::Linear,
    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,
    Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,
    Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,
    Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndGetsThereContinuously) {
    for (Ease ease : kAllEases) {
        const int e = static_cast<int>(ease);
        EXPECT_NEAR(engine::ApplyEase(ease, 0.f), 0.f, 1e-6f) << e;
        EXPECT_NEAR(engine::ApplyEase(ease, 1.f), 1.f, 1e-6f) << e;
        // No jump at either end (the exponential curves are pinned there, not cut off).
        EXPECT_NEAR(engine::ApplyEase(ease, 1e-6f), 0.f, 0.01f) << e;
        // The tolerance leaves room for the circular eases, which are vertical at one end: a
        // millionth before the end, InCirc is still about sqrt(2e-6) = 0.0014 short of 1.
        EXPECT_NEAR(engine::ApplyEase(ease, 1.f - 1e-6f), 1.f, 0.01f) << e;
        for (int i = 0; i <= 100; ++i)
            EXPECT_TRUE(std::isfinite(engine::ApplyEase(ease, static_cast<float>(i) / 100.f))) << e;
    }
}

TEST(Ease, KnownValuesInBetween) {
    // The values follow from the formulas at 0.5: InQuart is 0.5^4 = 0.0625, InExpo is 2^-5 =
    // 0.03125. In and out forms mirror each other, so InBounce is 1 - 0.765625 = 0.234375.
    const std::pair<Ease, float> atHalf[] = {
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},    {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},  {Ease::OutQuint, 0.96875f}, {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f}, {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f},
        {Ease::InCirc, 0.13397460f}, {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutBack, 0.5f},
        {Ease::InOutElastic, 0.5f},
    };
    for (auto [ease, value] : atHalf)
        EXPECT_NEAR(engine::ApplyEase(ease, 0.5f), value, 1e-5f) << static_cast<int>(ease);
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
    float backMax = 0, elasticMax = 0, bounceMax = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        // fmax ignores a NaN sample, so this loop would not notice one; the first test checks
        // finiteness.
        backMax = std::fmax(backMax, engine::ApplyEase(Ease::OutBack, t));
        elasticMax = std::fmax(elasticMax, engine::ApplyEase(Ease::OutElastic, t));
        bounceMax = std::fmax(bounceMax, engine::ApplyEase(Ease::OutBounce, t));
    }
    EXPECT_NEAR(backMax, 1.1f, 0.01f);  // the classic 10 % overshoot of 1.70158
    EXPECT_GT(elasticMax, 1.2f);
    EXPECT_LE(bounceMax, 1.f + 1e-6f);
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsItsEnds) {
    // Up from 0 to 1 with flat ends, then a straight line down to 0 at time 2.
    const engine::AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, -1}, {2, 0, -1, 0}};
    // In the first segment, 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Times -1 and 9 lie
    // outside the keys and get the first and last value.
    const std::pair<float, float> cases[] = {
        {-1, 0}, {0, 0}, {0.5f, 0.5f}, {0.25f, 0.15625f}, {1, 1}, {1.5f, 0.5f}, {1.75f, 0.25f}, {2, 0}, {9, 0},
    };
    for (auto [t, v] : cases) EXPECT_NEAR(curve.Evaluate(t), v, 1e-6f) << t;
}

TEST(AnimationCurve, KeysStayOrderedAndStepsHold) {
    engine::AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.f);
    // A key is time, value, incoming slope and outgoing slope; the infinite slopes turn the
    // segment between the two keys into a step.
    curve.AddKey({1, 10, INFINITY, INFINITY});
    curve.AddKey({0, 5, 0, INFINITY});
    // AddKey returns the index of the key in time order: 1, because the key at time 0 sorts before
    // it although it was added later.
    EXPECT_EQ(curve.AddKey({1, 20, INFINITY, INFINITY}), 1);  // same time: replaced
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys[0].time, 0.f);
    EXPECT_EQ(curve.Evaluate(0.99f), 5.f);  // a step holds until the next key
    EXPECT_EQ(curve.Evaluate(1.f), 20.f);
    // NaN fails every comparison with a key time, so it needs a defined result: the first key's
    // value.
    EXPECT_EQ(curve.Evaluate(NAN), 5.f);
}

TEST(AnimationCurve, LinearAndEaseInOutHelpers) {
    const auto line = engine::AnimationCurve::Linear(0, 2, 4, 10);
    const auto smooth = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The arguments are start time, start value, end time and end value: from 2 to 10 in 4 s is a
    // slope of 2, so time 1 gives 2 + 2 = 4.
    EXPECT_NEAR(line.Evaluate(1), 4.f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(3), 8.f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
}

}  // namespace
