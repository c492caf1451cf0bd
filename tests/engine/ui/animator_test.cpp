/*
 * Drives an animator through its clips and checks which end events it raises, and when. The helper
 * builds one with a looping clip, two that play once and a table from state numbers to clips;
 * handlers write each event's name into a shared list. The tests then play clips by name or
 * through the state parameter, advance the clock and compare the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;

class AnimatorTest : public testsupport::EngineTest {
protected:
    Animator* Make(bool enabled = true) {
        auto* go = engine::GameObject::Create("animated");
        auto* a = go->AddComponent<Animator>();
        a->clips = {AnimationClip{"Idle", 1.f, true, {"OnIdleLoop"}}, AnimationClip{"Open", 0.5f, false, {"OnAnimationComplete"}},
                    AnimationClip{"Work", 0.4f, false, {"OnWorkDone"}}};
        a->stateClips = {{0, "Idle"}, {1, "Work"}};
        for (const char* name : {"OnIdleLoop", "OnAnimationComplete", "OnWorkDone"})
            a->eventHandlers[name].Add([this, name] { raised.emplace_back(name); });
        // Comes last, so clips, states and handlers are in place whichever way the switch goes.
        a->SetEnabled(enabled);
        return a;
    }
    std::vector<std::string> raised;
};

using V = std::vector<std::string>;

TEST_F(AnimatorTest, AClipRaisesItsEndEventOnceWhenItEnds) {
    auto* a = Make();
    a->Play("Open");
    Advance(0.4);
    EXPECT_TRUE(raised.empty());
    // Makes 1.4 seconds in all, nearly three times the clip's half second. A single event shows
    // that a clip that does not loop rests at its end.
    Advance(1.0);
    EXPECT_EQ(raised, (V{"OnAnimationComplete"}));
    EXPECT_TRUE(a->IsFinished());
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.f);
    a->Play("Open");  // played again, it ends again
    Advance(1.0);
    EXPECT_EQ(raised, (V{"OnAnimationComplete", "OnAnimationComplete"}));
}

TEST_F(AnimatorTest, TheStateParameterPicksTheClipAndLoopsRaiseEveryLoop) {
    auto* a = Make();
    ASSERT_NE(a->currentClip(), nullptr);
    EXPECT_EQ(a->currentClip()->name, "Idle");
    // Idle lasts one second, so 2.5 seconds hold two whole loops and half of a third, which raises
    // nothing yet.
    Advance(2.5);
    EXPECT_EQ(raised, (V{"OnIdleLoop", "OnIdleLoop"}));
    raised.clear();
    a->SetInteger("State", 1);
    EXPECT_EQ(a->GetInteger("State"), 1);
    Advance(1.0);
    EXPECT_EQ(a->currentClip()->name, "Work");
    EXPECT_EQ(raised, (V{"OnWorkDone"}));
    a->SetInteger("State", 7);  // no clip for that state: the current one stays
    Advance(0.2);
    EXPECT_EQ(a->currentClip()->name, "Work");
    EXPECT_EQ(a->GetInteger("Missing"), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndEnablingStartsItsClipOver) {
    auto* a = Make(false);
    a->Play("Open");
    Advance(1.0);
    EXPECT_TRUE(raised.empty());  // the loot box waits for its first tap
    a->SetInteger("State", 1);
    // State 1 was set while disabled. Enabling takes that state's clip, not the earlier Open, and
    // starts at time 0, so Work's 0.4 seconds end within the half second below.
    a->SetEnabled(true);
    EXPECT_EQ(a->currentClip()->name, "Work");
    EXPECT_FLOAT_EQ(a->time(), 0.f);
    Advance(0.5);
    EXPECT_EQ(raised, (V{"OnWorkDone"}));
}

TEST_F(AnimatorTest, AnUnknownClipIsReportedAndChangesNothing) {
    auto* a = Make();
    a->Play("Nope");
    EXPECT_EQ(a->currentClip()->name, "Idle");
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Nope"), 1);
}

}  // namespace
