/*
 * Exercises single tweens through their whole life: creation, delay, updates, loops, pausing,
 * completion and the different ways to kill them. A test creates a tween through a DO function,
 * keeps the returned handle where it needs one, and advances simulated frames in which the manager
 * moves the tweens. Results are read from the target's transform, from captured variables and from
 * callback counters. Some tests change tweens or targets from within callbacks, because the
 * manager has to cope with that during its own update.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vector3;

class Tweens : public testsupport::EngineTest {
protected:
    engine::Transform& NewTransform(const char* name = "t") { return engine::GameObject::Create(name)->transform(); }
    static float X(const engine::Transform& t) { return t.localPosition.x; }
};

// Counts the callbacks of the tweens it watches; with several tweens the numbers add up. The
// callbacks point back to this object, so it must stay alive, and stay where it is, for as long as
// they can still run.
struct Counts {
    int start = 0, update = 0, complete = 0, kill = 0;
    void Watch(engine::Tween& t) {
        t.OnStart([this] { ++start; }).OnUpdate([this] { ++update; });
        t.OnComplete([this] { ++complete; }).OnKill([this] { ++kill; });
    }
};

TEST_F(Tweens, MoveFollowsItsEaseOnTheFrameClock) {
    struct Case {
        Ease ease;
        double at;
        float fraction;
    };
    const Case cases[] = {
        {Ease::OutQuad, 0.5, 0.75f}, {Ease::Linear, 0.2, 0.2f}, {Ease::InQuad, 0.5, 0.25f},
        {Ease::InOutQuad, 0.5, 0.5f}, {Ease::OutQuad, 1.0, 1.f},
    };
    for (const Case& c : cases) {
        auto& t = NewTransform();
        engine::DOMove(t, {10, 0, 0}, 1.f).SetEase(c.ease);
        Advance(c.at);
        EXPECT_NEAR(X(t), 10.f * c.fraction, 1e-4f) << static_cast<int>(c.ease) << " at " << c.at;
        // Leaves no unfinished tween behind, so the next case starts with an empty manager.
        engine::DOTween::KillAll();
    }
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndTheEndIsExact) {
    auto& t = NewTransform();
    t.localPosition = {0.1f, 0, 0};
    engine::Tween tween = engine::DOLocalMoveX(t, 0.3f, 1.f);
    Advance(0.5);
    EXPECT_NEAR(X(t), 0.1f + 0.2f * 0.75f, 1e-5f);
    Advance(0.5);
    // Neither 0.1 nor 0.3 has an exact binary form, so start + (end - start) could miss the end by
    // a rounding error. The exact comparison demands the end value itself.
    EXPECT_EQ(X(t), 0.3f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, DelayedTweenStartsAfterItsDelayFromTheValueThen) {
    auto& t = NewTransform();
    Counts n;
    engine::Tween tween = engine::DOLocalMoveX(t, 10, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    n.Watch(tween);
    Advance(0.4);
    EXPECT_EQ(n.start, 0);
    EXPECT_EQ(n.update, 0);
    EXPECT_EQ(X(t), 0.f);
    // A tween that waits for its delay counts as playing, but its elapsed time starts only after
    // the delay.
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0.f);
    t.localPosition.x = 2;  // moved while the tween waits: it starts from here
    // The delay is used up exactly here, after 0.4 + 0.1 s, and the start callback belongs to that
    // frame.
    Advance(0.1);
    EXPECT_EQ(n.start, 1);
    Advance(0.5);
    EXPECT_NEAR(X(t), 2.f + 8.f * 0.5f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    Advance(0.5);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_EQ(n.start, 1);
    EXPECT_EQ(n.complete, 1);
    // The kill callback also runs when a tween ends by itself, not just after a call to Kill.
    EXPECT_EQ(n.kill, 1);
}

TEST_F(Tweens, UnscaledTweenRunsAtTimeScaleZeroScaledOneWaits) {
    auto& scaled = NewTransform("scaled");
    auto& unscaled = NewTransform("unscaled");
    engine::DOLocalMoveX(scaled, 10, 1.f);
    engine::DOLocalMoveX(unscaled, 10, 1.f).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Advance(0.5);
    EXPECT_EQ(X(scaled), 0.f);
    EXPECT_NEAR(X(unscaled), 7.5f, 1e-4f);
    engine::Time::SetTimeScale(2);
    Advance(0.2);
    // 0.2 real seconds at scale 2 are 0.4 s for the scaled tween, which had not moved before. The
    // unscaled one ignores the scale and is at 0.5 + 0.2 = 0.7 s.
    EXPECT_NEAR(X(scaled), 10.f * engine::ApplyEase(Ease::OutQuad, 0.4f), 1e-4f);  // twice as fast
    EXPECT_NEAR(X(unscaled), 10.f * engine::ApplyEase(Ease::OutQuad, 0.7f), 1e-4f);
}

TEST_F(Tweens, KillCompletesOnlyWhenAsked) {
    struct Case {
        bool complete;
        int completions;
        float x;
    };
    // At half time OutQuad is at 0.75, so a plain kill leaves x at 7.5, while a completing kill
    // moves it to 10 and reports the completion first-hand through its counter.
    for (const Case c : {Case{false, 0, 7.5f}, Case{true, 1, 10.f}}) {
        auto& t = NewTransform();
        engine::Tween tween = engine::DOLocalMoveX(t, 10, 1.f);
        Counts n;
        n.Watch(tween);
        Advance(0.5);
        tween.Kill(c.complete);
        EXPECT_NEAR(X(t), c.x, 1e-4f) << c.complete;
        EXPECT_EQ(n.complete, c.completions) << c.complete;
        EXPECT_EQ(n.kill, 1) << c.complete;
        // The handle outlives its tween and can still be asked about it.
        EXPECT_FALSE(tween.IsActive());
        Advance(1.0);
        EXPECT_NEAR(X(t), c.x, 1e-4f) << "a killed tween stays put";
        EXPECT_EQ(n.complete, c.completions);
        EXPECT_EQ(n.kill, 1);
    }
}

TEST_F(Tweens, CompleteJumpsToTheEndButNotForEndlessLoops) {
    auto& t = NewTransform();
    Counts n;
    engine::Tween tween = engine::DOLocalMoveX(t, 10, 1.f).SetDelay(5).SetLoops(3, LoopType::Incremental);
    n.Watch(tween);
    tween.Complete();  // even before its delay is over
    // The jump takes in all three loops: each adds 10 to the last, so x ends at 30 and not at 10.
    // The start callback runs too, although the delay of 5 s was skipped.
    EXPECT_EQ(X(t), 30.f);
    EXPECT_EQ(n.start, 1);
    EXPECT_EQ(n.complete, 1);
    EXPECT_FALSE(tween.IsActive());

    engine::Tween endless = engine::DOLocalMoveX(t, 0, 1.f).SetLoops(-1);
    // Endless loops have no end to jump to, so the call leaves the tween running. Kill must end it
    // even when asked to complete.
    endless.Complete();
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(Tweens, KillTweensOfEndsEveryTweenOfThatTargetOnly) {
    auto& t = NewTransform("three");
    auto& other = NewTransform("other");
    Counts n;
    engine::Tween tweens[] = {engine::DOLocalMove(t, {1, 2, 3}, 1.f), engine::DOScale(t, 2.f, 1.f),
                              engine::DOLocalRotate(t, {0, 0, 90}, 1.f)};
    for (auto& tween : tweens) n.Watch(tween);
    engine::Tween survivor = engine::DOLocalMoveX(other, 5, 1.f);
    Advance(0.2);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 4);
    // The return value is the number of tweens killed: move, scale and rotation, but not the
    // fourth tween, which has another target.
    EXPECT_EQ(engine::DOTween::KillTweensOf(&t), 3);
    EXPECT_EQ(n.kill, 3);
    EXPECT_EQ(n.complete, 0);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1);
    EXPECT_TRUE(survivor.IsActive());
    // The tweens stopped at 0.2 s, part of the way along; this position must not change any more.
    const Vector3 frozen = t.localPosition;
    Advance(1.0);
    EXPECT_EQ(t.localPosition, frozen);
    EXPECT_EQ(X(other), 5.f);
    // DOKill searches by the same target and finds nothing left.
    EXPECT_EQ(engine::DOKill(t), 0);
}

TEST_F(Tweens, KillByIdAndKillAll) {
    auto& t = NewTransform();
    engine::DOLocalMoveX(t, 1, 1.f).SetId("pulse");
    engine::DOScale(t, 2.f, 1.f).SetId("pulse");
    engine::DOLocalMoveY(t, 1, 1.f).SetId("other");
    // An id may be shared: one call ends both tweens that carry it, and a second call finds none.
    EXPECT_EQ(engine::DOTween::Kill("pulse"), 2);
    EXPECT_EQ(engine::DOTween::Kill("pulse"), 0);
    // The last tween is killed with completion, so y jumps to 1 without a single frame having run.
    EXPECT_EQ(engine::DOTween::KillAll(true), 1);
    EXPECT_EQ(t.localPosition.y, 1.f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(Tweens, LoopsRestartYoyoAndIncrementalThenEnd) {
    struct Case {
        LoopType type;
        double at;
        float x;
    };
    // One linear second per loop from 0 to 10, three loops.
    const Case cases[] = {
        {LoopType::Restart, 1.5, 5.f},     {LoopType::Restart, 3.0, 10.f}, {LoopType::Yoyo, 1.2, 8.f},
        {LoopType::Yoyo, 3.0, 10.f},       {LoopType::Incremental, 1.5, 15.f}, {LoopType::Incremental, 3.0, 30.f},
    };
    // Yoyo at 1.2 s is 0.2 s into the way back, 10 - 2 = 8; its third loop runs forwards again and
    // ends at 10. Incremental at 1.5 s has one full loop behind it, 10 + 5 = 15.
    for (const Case& c : cases) {
        auto& t = NewTransform();
        Counts n;
        engine::Tween tween = engine::DOLocalMoveX(t, 10, 1.f).SetEase(Ease::Linear).SetLoops(3, c.type);
        n.Watch(tween);
        Advance(c.at);
        EXPECT_NEAR(X(t), c.x, 1e-3f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(n.complete, c.at >= 3.0 ? 1 : 0);
        EXPECT_EQ(tween.IsActive(), c.at < 3.0);
        // The duration covers the three loops together and can still be read after the tween has
        // ended, as in the cases at 3.0 s.
        EXPECT_FLOAT_EQ(tween.Duration(), 3.f);
        // The counters go out of scope with this iteration, so a tween that is still looping has
        // to end first.
        engine::DOTween::KillAll();
    }
}

TEST_F(Tweens, EndlessLoopRunsUntilKilled) {
    auto& t = NewTransform();
    Counts n;
    engine::Tween tween = engine::DOLocalMoveX(t, 10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    n.Watch(tween);
    Advance(20.0);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(n.complete, 0);
    // 20 s are 40 loops, but the start callback belongs to the tween and not to the single loop.
    EXPECT_EQ(n.start, 1);
    tween.Kill();
    EXPECT_EQ(n.kill, 1);
    const float x = X(t);
    Advance(0.3);
    EXPECT_EQ(X(t), x);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(Tweens, DestroyedTargetEndsItsTweensSilently) {
    // Destroyed before the tween stage of a frame, and within it after the tween has moved.
    for (bool late : {false, true}) {
        auto* go = engine::GameObject::Create("doomed");
        Counts n;
        engine::Tween move = engine::DOLocalMoveX(go->transform(), 10, 1.f);
        // A delayed call moves no object, so it is tied to one by hand here. Without the target it
        // would still fire at 0.5 s, after the object is gone.
        engine::Tween call = engine::DOVirtual::DelayedCall(0.5f, [&] { ++n.complete; }).SetTarget(go);
        n.Watch(move);
        Advance(0.3);
        const int updates = n.update;
        if (late) {
            // With no delay, this call runs in the next update. It was created after the move
            // tween, so that tween has already moved when the object is destroyed.
            engine::DOVirtual::DelayedCall(0, [go] { engine::Destroy(go); });
            Frame();
        } else {
            engine::Destroy(go);
        }
        Advance(1.0);  // the memory is gone after the first of these frames
        EXPECT_FALSE(move.IsActive()) << late;
        EXPECT_FALSE(call.IsActive()) << late;
        EXPECT_EQ(n.complete, 0) << late;
        // A tween ended by the loss of its target runs neither its completion nor its kill
        // callback, since those may well use the object that is gone.
        EXPECT_EQ(n.kill, 0) << late;
        // The extra update is for the late case, where the tween moves once more before the object
        // is destroyed.
        EXPECT_LE(n.update, updates + 1) << late;
        EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
    }
}

TEST_F(Tweens, TweensMadeDuringTheUpdateStartOnTheNextOne) {
    auto& t = NewTransform();
    engine::Tween second;
    // The callback adds a tween while the manager is still going through its tweens. The new one
    // must wait for the next update, or it would be moved by a frame that began before it existed.
    engine::DOLocalMoveX(t, 1, 0.1f).OnComplete([&] {
        second = engine::DOLocalMoveY(t, 1, 1.f).SetEase(Ease::Linear);
    });
    Advance(0.1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Elapsed(), 0.f);
    // One long frame of 0.25 s shows that the new tween gets exactly this step and nothing from
    // the frame before.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.25f);
    EXPECT_NEAR(t.localPosition.y, 0.25f, 1e-5f);
}

TEST_F(Tweens, ZeroLengthTweenSnapsBeforeTheNextTweenReadsItsStart) {
    auto& t = NewTransform();
    t.localPosition.x = 5;
    engine::DOLocalMoveX(t, -100, 0);  // the hidden pose
    engine::DOLocalMoveX(t, 0, 1.f).SetEase(Ease::Linear);
    Frame(0.5f);
    // Tweens update in the order they were created: the first sets x to -100 and ends, then the
    // second reads -100 as its start and is half way to 0. A start read at creation would have
    // been 5 and given 2.5.
    EXPECT_NEAR(X(t), -50.f, 1e-4f);
}

TEST_F(Tweens, ExceptionsAreLoggedAndTheLoopGoesOn) {
    auto& t = NewTransform();
    engine::DOLocalMoveX(t, 10, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    float value = 0;
    engine::Tween throwsInSetter = engine::DOTween::To(
        [&] { return value; }, [&](float) { throw std::runtime_error("setter"); }, 1.f, 1.f);
    // Created after the two that throw, so it gets its turn only if the update goes on past their
    // exceptions.
    engine::Tween fine = engine::DOLocalMoveY(t, 10, 0.5f);
    Advance(0.5);
    EXPECT_EQ(X(t), 10.f);  // a failing callback does not stop its tween
    EXPECT_EQ(t.localPosition.y, 10.f);
    EXPECT_FALSE(throwsInSetter.IsActive());  // a failing setter does
    // The update callback throws again in later frames, so more than one entry is allowed. The
    // setter's tween ends with its first exception and is logged exactly once.
    EXPECT_GE(log->Count(engine::LogLevel::Error, "boom"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "setter"), 1);
}

TEST_F(Tweens, PausedTweenHoldsAndResumes) {
    auto& t = NewTransform();
    engine::Tween tween = engine::DOLocalMoveX(t, 10, 1.f).SetEase(Ease::Linear);
    Advance(0.2);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // The pause is longer than the 0.8 s left, so a tween that kept counting would be finished by
    // now.
    Advance(1.0);
    EXPECT_NEAR(X(t), 2.f, 1e-4f);
    tween.Play();
    // Playing on resumes at 0.2 s of tween time: 0.2 + 0.2 gives x = 4.
    Advance(0.2);
    EXPECT_NEAR(X(t), 4.f, 1e-4f);
}

TEST_F(Tweens, RelativeEndIsAnOffsetFromTheStart) {
    auto& t = NewTransform();
    t.localPosition = {3, 4, 0};
    engine::DOLocalMove(t, {1, -1, 0}, 0.5f).SetRelative();
    Advance(0.5);
    // The end is start plus offset, 3 + 1 and 4 - 1; taken as an absolute end it would have been
    // (1, -1, 0).
    EXPECT_EQ(t.localPosition, (Vector3{4, 3, 0}));
}

TEST_F(Tweens, CurveEasesTheTween) {
    auto& t = NewTransform();
    // A pulse out and back over a curve that runs to time 2.
    const engine::AnimationCurve pulse{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    engine::DOScale(t, 0.7f, 1.5f).SetEase(pulse);
    Advance(0.75);
    // The tween's progress is stretched over the curve's length of 2, so half way reads the curve
    // at time 1, where it is 1. The tolerance covers half a frame, as 0.75 s is 22.5 frames; near
    // the flat peak that changes the scale by less than 0.001.
    EXPECT_NEAR(t.localScale.x, 0.7f, 1e-3f);
    Advance(0.75);
    // The curve ends at 0, so the tween finishes at the start scale of 1. The exact end value of
    // 0.7 applies only when the ease ends at 1.
    EXPECT_NEAR(t.localScale.x, 1.f, 1e-6f);
}

TEST_F(Tweens, GenericToTweensEveryValueKind) {
    float f = 0;
    engine::Vector2 v2;
    Vector3 v3;
    engine::Color c = engine::Color::black();
    // The getters and setters refer to local variables, so these tweens must be over before the
    // test returns; they are after 1 s.
    engine::DOTween::To([&] { return f; }, [&](float x) { f = x; }, 4.f, 1.f).SetEase(Ease::Linear);
    engine::DOTween::To([&] { return v2; }, [&](engine::Vector2 x) { v2 = x; }, engine::Vector2{2, 4}, 1.f)
        .SetEase(Ease::Linear);
    engine::DOTween::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{2, 4, 6}, 1.f).SetEase(Ease::Linear);
    engine::DOTween::To([&] { return c; }, [&](engine::Color x) { c = x; }, engine::Color::white(), 1.f)
        .SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(f, 2.f, 1e-4f);
    EXPECT_NEAR(v2.y, 2.f, 1e-4f);
    EXPECT_NEAR(v3.z, 3.f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    // Black and white are both opaque, so alpha must stay at 1 while the other channels change.
    EXPECT_EQ(c.a, 1.f);
    Advance(0.5);
    EXPECT_EQ(f, 4.f);
    EXPECT_EQ(c, engine::Color::white());
}

TEST_F(Tweens, DelayedCallFiresOnceOnUnscaledTimeByDefault) {
    int scaledCalls = 0, unscaledCalls = 0;
    engine::DOVirtual::DelayedCall(0.5f, [&] { ++unscaledCalls; });
    // The last argument puts this call on scaled time; left out, as above, the call runs on
    // unscaled time.
    engine::DOVirtual::DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
    engine::Time::SetTimeScale(0);
    Advance(0.4);
    EXPECT_EQ(unscaledCalls, 0);
    Advance(0.1);
    EXPECT_EQ(unscaledCalls, 1);
    Advance(2.0);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    engine::Time::SetTimeScale(1);
    // The scaled call made no progress while the time scale was 0, so it still needs its full 0.5
    // s.
    Advance(0.5);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(Tweens, VirtualFloatHandsTheValueOver) {
    std::vector<float> seen;
    engine::DOVirtual::Float(10, 20, 1.f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Advance(1.0);
    // One value arrives per frame of 1/30 s. The start value 10 is not handed over separately, so
    // index 14 is the 15th frame, half way, at 15.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen[14], 15.f, 1e-3f);
    EXPECT_EQ(seen.back(), 20.f);
}

TEST_F(Tweens, EmptyHandleIsHarmless) {
    engine::Tween none;
    EXPECT_FALSE(none);
    // The setters must accept an empty handle and still return something to chain on, so that
    // calling code needs no check.
    none.SetEase(Ease::InBack).SetDelay(1).SetLoops(2).OnComplete([] {});
    none.Kill(true);
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.f);
}

}  // namespace
