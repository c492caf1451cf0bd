/*
 * Runs sequences through simulated engine frames and checks when their parts start, where the
 * targets stand and which handle still controls a tween. A test builds the time line first, then
 * advances time; the sequence, not the individual tweens, is what the manager updates. Callbacks
 * record into shared test state, which shows their order as well as their count. Loops, nesting,
 * early kills and destroyed targets are all judged by the final positions and these records.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

using Events = std::vector<std::pair<std::string, int>>;  // what, in which frame

class Sequences : public testsupport::EngineTest {
protected:
    engine::Transform& NewTransform(const char* name) { return engine::GameObject::Create(name)->transform(); }
    // The frame number is read when the callback fires, not when it is made. The callback holds a
    // pointer to the fixture and must not outlive it.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.emplace_back(what, engine::Time::frameCount()); };
    }
    // The linear ease makes x equal to the elapsed fraction for a target that starts at 0, so
    // positions can be read as times.
    engine::Tween MoveX(engine::Transform& t, float seconds, const char* name) {
        return engine::DOLocalMoveX(t, 1, seconds).SetEase(Ease::Linear).OnStart(Note(std::string(name) + ".start"));
    }
    // Kept in firing order, so comparing the whole list also checks the order of callbacks within
    // one frame.
    Events events;
};

TEST_F(Sequences, AppendJoinInsertAndCallbacksKeepTheirPlaces) {
    auto& a = NewTransform("a");
    auto& b = NewTransform("b");
    auto& c = NewTransform("c");
    auto& d = NewTransform("d");
    engine::Sequence s = engine::DOTween::Sequence();
    // Join starts together with the tween appended before it, and Insert takes a time from the
    // start of the sequence. Both lie inside time already covered, so the length stays 1 + 1 = 2.
    s.Append(MoveX(a, 1, "a"))             // 0 to 1
        .Join(MoveX(b, 0.5f, "b"))         // 0 to 0.5
        .Append(MoveX(c, 1, "c"))          // 1 to 2
        .Insert(0.5f, MoveX(d, 0.25f, "d"))  // 0.5 to 0.75
        .InsertCallback(0.6f, Note("at 0.6"))
        .AppendCallback(Note("end"));
    s.OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1);  // the sequence runs its tweens

    Advance(1.5);
    EXPECT_EQ(a.localPosition.x, 1.f);
    EXPECT_EQ(b.localPosition.x, 1.f);
    EXPECT_EQ(d.localPosition.x, 1.f);
    // c is half way after a sum of many frame steps, hence the tolerance; the finished tweens must
    // hold their end value exactly.
    EXPECT_NEAR(c.localPosition.x, 0.5f, 1e-4f);
    Advance(0.5);
    // Frames of 1/30 s: a time t is reached in frame 30 t.
    EXPECT_EQ(events, (Events{{"a.start", 1}, {"b.start", 1}, {"d.start", 15}, {"at 0.6", 18}, {"c.start", 30},
                              {"end", 60}, {"complete", 60}}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, StepsRunOneAfterTheOtherFromWhereThePreviousEnded) {
    // A press-and-release spring: up to 1.2 in 0.18 s, then back to the start scale in 0.12 s.
    auto& t = NewTransform("button");
    engine::Sequence s = engine::DOTween::Sequence();
    s.Append(engine::DOScale(t, 1.2f, 0.18f)).Append(engine::DOScale(t, 1.f, 0.12f));
    // The tweens inside follow the sequence's clock: neither asks for unscaled time itself, yet
    // both must run at time scale 0.
    s.SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Advance(0.1);
    // With the default OutQuad, 0.1 of 0.18 s is a fraction of about 0.80, which gives a scale of
    // about 1.16.
    EXPECT_GT(t.localScale.x, 1.15f);
    EXPECT_LT(t.localScale.x, 1.2f);
    Advance(0.2);
    EXPECT_EQ(t.localScale, engine::Vector3::one());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, RestartLoopsRewindAndReplayCallbacks) {
    auto& t = NewTransform("t");
    int calls = 0, completions = 0;
    engine::Sequence s = engine::DOTween::Sequence();
    s.AppendCallback([&] { ++calls; })
        .Append(engine::DOLocalMoveX(t, 10, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }))
        .Append(engine::DOLocalMoveY(t, 5, 0.5f));
    s.SetLoops(3);
    EXPECT_FLOAT_EQ(s.Duration(), 4.5f);
    Advance(1.2);
    EXPECT_EQ(t.localPosition.x, 10.f);
    EXPECT_GT(t.localPosition.y, 0.f);
    Advance(0.5);  // 0.2 s into the second loop: everything rewound, x moving again
    EXPECT_NEAR(t.localPosition.x, 2.f, 1e-3f);
    EXPECT_EQ(t.localPosition.y, 0.f);
    EXPECT_EQ(calls, 2);
    Advance(2.8);
    EXPECT_EQ(calls, 3);
    // A completion callback on an inner tween runs once in each loop of the sequence, not once for
    // the whole sequence.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(t.localPosition, (engine::Vector3{10, 5, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, YoyoLoopPlaysTheTimeLineBackwards) {
    auto& t = NewTransform("t");
    engine::Sequence s = engine::DOTween::Sequence();
    s.Append(engine::DOLocalMoveX(t, 10, 1.f).SetEase(Ease::Linear))
        .Append(engine::DOLocalMoveY(t, 10, 1.f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    // The time line is 2 s long, so 2.5 s means 0.5 s backwards, at position 1.5: inside the y
    // tween and past the end of x.
    Advance(2.5);  // half a second back: y on its way down, x still at the end
    EXPECT_NEAR(t.localPosition.y, 5.f, 1e-3f);
    EXPECT_EQ(t.localPosition.x, 10.f);
    Advance(1.5);
    EXPECT_EQ(t.localPosition, engine::Vector3::zero());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, OwnsItsTweensAndTakesNoMoreOnceRunning) {
    auto& t = NewTransform("t");
    engine::Tween inner = engine::DOLocalMoveX(t, 10, 1.f);
    engine::Sequence s = engine::DOTween::Sequence();
    s.Append(inner).SetDelay(0.5f);
    inner.Kill();  // the sequence's now, not ours to kill
    EXPECT_TRUE(inner.IsActive());
    // A search by target does not find tweens that belong to a sequence, so none is counted or
    // killed.
    EXPECT_EQ(engine::DOTween::KillTweensOf(&t), 0);
    // One update is enough to close the sequence to new steps, even though its delay is still
    // running.
    Frame();
    s.Append(engine::DOLocalMoveY(t, 10, 1.f));  // too late: refused, and the tween runs on its own
    // The length is that of the inner tween alone; the delay of 0.5 s is not part of it.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
    engine::Sequence other = engine::DOTween::Sequence();
    other.Append(inner);  // already in a sequence
    EXPECT_EQ(other.Duration(), 0.f);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    Advance(1.0);
    // The sequence was killed within its delay, so x never moved, while the refused y tween
    // finished by itself.
    EXPECT_EQ(t.localPosition.x, 0.f);
    EXPECT_EQ(t.localPosition.y, 10.f);
}

TEST_F(Sequences, NestedSequenceAndDestroyedTargetInside) {
    auto& keep = NewTransform("keep");
    auto* gone = engine::GameObject::Create("gone");
    int done = 0;
    engine::Sequence inner = engine::DOTween::Sequence();
    inner.Append(engine::DOLocalMoveX(gone->transform(), 10, 1.f)).Join(engine::DOLocalMoveX(keep, 10, 1.f));
    engine::Sequence outer = engine::DOTween::Sequence();
    outer.AppendInterval(0.5f).Append(inner).Append(engine::DOLocalMoveY(keep, 5, 0.5f));
    outer.OnComplete([&] { ++done; });
    Advance(1.0);
    // At 1.0 s the inner sequence is half way. Only the tween of the destroyed object may drop
    // out: its joined neighbour still reaches 10, and the outer sequence completes at 0.5 + 1 +
    // 0.5 = 2 s.
    engine::Destroy(gone);
    Advance(1.0);
    EXPECT_EQ(keep.localPosition, (engine::Vector3{10, 5, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(Sequences, KillWithCompleteRunsTheRestAtOnce) {
    auto& t = NewTransform("t");
    std::vector<int> order;
    engine::Sequence s = engine::DOTween::Sequence();
    s.Append(engine::DOLocalMoveX(t, 3, 1.f))
        .AppendCallback([&] { order.push_back(1); })
        .Append(engine::DOLocalMoveY(t, 4, 1.f))
        .AppendCallback([&] { order.push_back(2); });
    s.OnComplete([&] { order.push_back(3); });
    Advance(0.5);
    // Completing plays the remaining time line in order, so both callbacks run between the moves,
    // and the sequence's own completion comes last.
    s.Kill(true);
    EXPECT_EQ(t.localPosition, (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
