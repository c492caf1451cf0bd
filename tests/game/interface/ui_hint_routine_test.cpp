// The first levels' hints on a manual clock: which hint a quiet moment brings, what cancels or
// hides it, and the budget that ends them for the level.

#include "game/interface/ui_hint_routine.h"

#include <gtest/gtest.h>

#include "../board/unit_fixture.h"
#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_mode.h"

namespace {

using engine::GameObject;
using Tolvar::Obstacle;
using Tolvar::Unit;
using Tolvar::UIHintRoutine;

// Runs the hint routine on a small board with a disabled game mode. The tests tell it through
// OnButtonUpdate whether a unit is affordable, let time pass, and look at the pointer, the hand
// and the remaining budget.
class UIHintRoutineTest : public unittest::UnitBoardTest {
protected:
    void SetUp() override {
        UnitBoardTest::SetUp();
        MakeBoard({6, 8});
        BeginPlay();
        auto* modeObject = GameObject::Create("Mode");
        mode = modeObject->AddComponent<Tolvar::GameMode>();
        mode->SetEnabled(false);  // the test plays the game mode's part
        mode->UController = controller;
        mode->Env = env;
        // Level 0 is below the level at which hints stop, so BeginPlay keeps the routine alive.
        mode->LevelIndex = 0;

        auto* root = GameObject::Create("Hints");
        root->AddComponent<engine::RectTransform>()->sizeDelta = {540, 960};
        hints = root->AddComponent<UIHintRoutine>();
        pointer = GameObject::Create("AddUnitHelper", root);
        pointer->SetActive(false);
        hints->AddUnitHelper = pointer;
        auto* handObject = GameObject::Create("MergeUnitsHelper", root);
        hand = handObject->AddComponent<engine::RectTransform>();
        handObject->SetActive(false);
        hints->MergeUnitsHelper = hand;
        // Straight curves make the hand's progress follow the time evenly, which the position
        // check near the end of a move relies on.
        hints->MergeUnitsAnimationCurve2 = engine::AnimationCurve::Linear(0, 0, 1, 1);
        hints->MergeUnitsAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The routine begins last, when the mode, the helpers and the curves are in place.
        hints->BeginPlay();
        log->Clear();
    }
    // Where a world point is on the hints' own 540 x 960 rectangle.
    static engine::Vector2 OnHints(engine::Vector3 world) {
        // Viewport coordinates run from 0 to 1, while anchored positions count from the centre. A
        // point at (0.75, 0.5) therefore lands at (135, 0).
        const engine::Vector3 v = engine::Camera::main()->WorldToViewportPoint(world);
        return {(v.x - 0.5f) * 540, (v.y - 0.5f) * 960};
    }
    [[nodiscard]] bool HandShown() const { return hand->gameObject().activeSelf(); }

    Tolvar::GameMode* mode = nullptr;
    UIHintRoutine* hints = nullptr;
    GameObject* pointer = nullptr;
    engine::RectTransform* hand = nullptr;
};

TEST_F(UIHintRoutineTest, AnAffordableUnitBringsThePointerAfterAQuietMoment) {
    hints->OnButtonUpdate(true);
    // The two steps bracket the wait: nothing after 2.9 seconds, the pointer after 3.1. Showing it
    // takes one from the budget of ten.
    Advance(2.9);
    EXPECT_FALSE(pointer->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_EQ(hints->AmountLeft, 9);

    hints->OnButtonUpdate(false);  // spent: the pointer goes
    EXPECT_FALSE(pointer->activeSelf());
}

TEST_F(UIHintRoutineTest, DroppingBelowThePriceBeforeTheHintCancelsIt) {
    hints->OnButtonUpdate(true);
    Advance(1);
    // The false update drops the pending pointer and turns to the hand. With no units on the board
    // that finds nothing either, so five more seconds cost nothing.
    hints->OnButtonUpdate(false);
    Advance(5);
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(hints->AmountLeft, 10);
}

TEST_F(UIHintRoutineTest, TwoIdleUnitsOfALevelGetTheHandFromTheFirstToTheSecond) {
    Unit* first = PutUnit({1, 1}, 1);
    Unit* second = PutUnit({4, 5}, 1);
    hints->OnButtonUpdate(false);
    Advance(3.1);
    ASSERT_TRUE(hints->UnitsToMerge);
    EXPECT_EQ(hints->UnitsToMerge->first.Get(), first);
    EXPECT_EQ(hints->UnitsToMerge->second.Get(), second);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(hints->AmountLeft, 9);

    // A new affordable unit must not replace a hand already on its way; the end of a drag is what
    // takes it away and forgets the pair.
    hints->OnButtonUpdate(true);  // a running hand is left alone
    EXPECT_TRUE(HandShown());
    hints->EventOnUnitEndDrag(second);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hints->UnitsToMerge);
}

TEST_F(UIHintRoutineTest, AnIdleUnitIsSentToTheNearestFreeObstacle) {
    Unit* unit = PutUnit({1, 1}, 1);
    // The far obstacle is placed first, so taking the first one found would fail. From (1, 1) the
    // other is 2 and 1 cells away, this one 4 and 6.
    PutObstacle({5, 7});
    Obstacle* nearest = PutObstacle({3, 2});
    hints->OnButtonUpdate(false);
    Advance(3.1);
    EXPECT_EQ(hints->UnitToDragToWork.Get(), unit);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(hints->AmountLeft, 9);
    // Near the end of a move the hand is by the nearest obstacle's place on the screen.
    const engine::Vector2 start = hand->anchoredPosition;
    const engine::Vector2 target = OnHints(nearest->transform().position());
    Advance(1.3);
    const engine::Vector2 left = target - hand->anchoredPosition;
    const engine::Vector2 path = target - start;
    // Lengths are compared squared to avoid a root: 0.05 of the squared path means that less than
    // about 22 percent of the way is left.
    EXPECT_LT(left.x * left.x + left.y * left.y, 0.05f * (path.x * path.x + path.y * path.y));
}

TEST_F(UIHintRoutineTest, AHandThatFindsNothingShowsNothingAndCostsNothing) {
    hints->OnButtonUpdate(false);
    Advance(3.1);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_EQ(hints->AmountLeft, 10);
}

TEST_F(UIHintRoutineTest, TheBudgetEndsTheHintsForTheLevel) {
    // With one hint left the pointer uses up the budget but stays until it is hidden. The next
    // update then destroys the routine.
    hints->AmountLeft = 1;
    hints->OnButtonUpdate(true);
    Advance(3.1);
    EXPECT_TRUE(pointer->activeSelf());
    hints->OnButtonUpdate(false);
    // The handle turns false once the routine is destroyed, which the raw pointer could not tell.
    const engine::Ref<UIHintRoutine> handle(hints);
    hints->OnButtonUpdate(true);
    EXPECT_FALSE(handle);
}

TEST_F(UIHintRoutineTest, FromTheConfiguredLevelOnThereAreNoHints) {
    mode->LevelIndex = 2;
    const engine::Ref<UIHintRoutine> handle(hints);
    // SetUp began the routine at level 0; beginning it again at level 2 makes it destroy itself,
    // so hints must not be used afterwards.
    hints->BeginPlay();
    EXPECT_FALSE(handle);
}

}  // namespace
