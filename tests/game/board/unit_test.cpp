/*
 * Checks one unit's behaviour on a board: joining and leaving an obstacle, its clearing factor,
 * its choice of merge partner, the loading and turning of its look, and the end of a level. Many
 * tests run a table of cases against the same unit, so a row may build on what the rows before it
 * left behind. Looks arrive asynchronously: with the engine's loader a frame must pass before
 * CurrentVisual is set, while ManualLoader keeps the requests so that a test can answer them late
 * or out of order. Tests that need a working obstacle put it first, then call BeginPlay, then put
 * the units.
 */
#include "game/board/unit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/core/extension_methods.h"
#include "game/board/unit_fixture.h"
#include "game/board/unit_visual.h"
#include "game/content/unit_prefabs.h"
#include "game/interface/ui_unit.h"
#include "support/math_print.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::Obstacle;
using Tolvar::Unit;
using unittest::UnitBoardTest;
using EState = Unit::EState;

// ---- Levels, work and clearing speed ----

class UnitTest : public UnitBoardTest {
protected:
    void SetUp() override {
        UnitBoardTest::SetUp();
        MakeBoard({6, 6});
    }
};

TEST_F(UnitTest, ToggleWorkJoinsAndLeavesByIdentity) {
    Obstacle* rock = PutObstacle({3, 3});
    Obstacle* tree = PutObstacle({4, 4});
    BeginPlay();
    Unit* unit = PutUnit({3, 2}, 1);
    int raised = 0;
    unit->EventOnStateChange.Add([&](Unit* U) {
        EXPECT_EQ(U, unit);
        ++raised;
    });

    struct Step {
        const char* what;
        Obstacle* O;
        bool bWork;
        EState state;
        Obstacle* after;
        int errors;
    };
    // The rows form one sequence. Leaving the tree in row three makes the unit idle but keeps the
    // rock, so row four can still leave the rock properly. The error column is a running total, as
    // the log is not cleared in between: it goes to 1 at the tree, stays there for the rock and
    // reaches 2 when there is nothing to leave.
    const Step steps[] = {
        {"join the rock", rock, true, EState::ACTION, rock, 0},
        {"join nothing keeps the rock", nullptr, true, EState::ACTION, rock, 0},
        {"leave the tree it is not on", tree, false, EState::IDLE, rock, 1},
        {"leave the rock", rock, false, EState::IDLE, nullptr, 1},
        {"leave nothing", nullptr, false, EState::IDLE, nullptr, 2},
    };
    int expectedRaises = 0;
    for (const Step& s : steps) {
        unit->ToggleWork(s.O, s.bWork);
        // The event is expected once per call, even when the state stays the same, as in row two,
        // where ACTION follows ACTION.
        ++expectedRaises;
        EXPECT_EQ(unit->CurrentState, s.state) << s.what;
        EXPECT_EQ(unit->WorkingOnIt(), s.after) << s.what;
        EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong here!"), s.errors) << s.what;
        EXPECT_EQ(raised, expectedRaises) << s.what;
    }

    // A released obstacle reads as gone, yet the unit leaves it without a complaint.
    unit->ToggleWork(tree, true);
    engine::Destroy(&tree->gameObject());
    ASSERT_EQ(unit->WorkingOnIt(), nullptr);
    unit->ToggleWork(tree, false);
    // The total stays at 2, so leaving the destroyed tree counted as a match although WorkingOnIt
    // already answered null.
    EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong here!"), 2);
    EXPECT_EQ(unit->CurrentState, EState::IDLE);
}

TEST_F(UnitTest, ClearingFactorIsTheConfiguredPowerOfTheLevel) {
    Unit* unit = PutUnit({0, 0}, 1);
    struct Case {
        float base;
        int Lvl;
        float mf;
    };
    // The factor is the base raised to the level minus one: 4 at level 3 gives 4 * 4 = 16, and 1.5
    // gives 2.25. Level 1 gives 1 for either base. At level 200 the power would be 4^199, or
    // 2^398, far beyond the float range, which ends just below 2^128, so FLT_MAX is expected.
    const Case cases[] = {
        {4, 1, 1}, {4, 2, 4}, {4, 3, 16}, {4, 4, 64}, {1.5f, 3, 2.25f}, {1.5f, 1, 1}, {4, 200, FLT_MAX},
    };
    for (const Case& c : cases) {
        configs->UOInteraction->UnitClearObstaclebaseMF = c.base;
        // The level is written directly, not through UpdateLevel, so the loop requests no looks.
        unit->Lvl = c.Lvl;
        EXPECT_FLOAT_EQ(unit->GetObstacleClearMF(), c.mf) << c.base << "^" << c.Lvl - 1;
    }
    configs->UOInteraction.reset();  // the holder without its asset: the default base
    unit->Lvl = 3;
    // Level 3 again gives 16, so the default base is 4. Once the holder itself is gone as well,
    // the factor falls to 1.
    EXPECT_FLOAT_EQ(unit->GetObstacleClearMF(), 16);
    Tolvar::Configs::Destroy(true);
    EXPECT_FLOAT_EQ(unit->GetObstacleClearMF(), 1);
}

TEST_F(UnitTest, MergeTargetIsOnlyAMovableUnitOfTheLevelInTheVeryCell) {
    Unit* moving = PutUnit({0, 0}, 2);
    env->RemoveObjFromGrid(&moving->gameObject());  // lifted, as a drag does
    Unit* sameLevel = PutUnit({2, 2}, 2);
    Unit* otherLevel = PutUnit({3, 3}, 3);
    Unit* neighbour = PutUnit({2, 3}, 2);
    Unit* fixed = PutUnit({4, 4}, 2);
    fixed->GetComponent<Tolvar::GridObject>()->bStatic = true;

    struct Case {
        const char* what;
        Vector2Int over;
        Unit* target;
    };
    // The third row hovers over {1, 3}, right beside the level 2 unit at {2, 3}, and still finds
    // no partner: only the cell underneath counts, not the distance.
    const Case cases[] = {
        {"a unit of its level", {2, 2}, sameLevel},
        {"a unit of another level", {3, 3}, nullptr},
        {"next to a unit of its level", {1, 3}, nullptr},
        {"a static unit of its level", {4, 4}, nullptr},
        {"an empty cell", {5, 0}, nullptr},
    };
    for (const Case& c : cases) {
        // Cells are 1 wide, so a shift of 0.3 from the centre stays inside the same cell, whose
        // edge is 0.5 away. The change in z must not affect the choice.
        moving->transform().SetPosition(Centre(c.over) + Vector3{0, 0.3f, -1});
        EXPECT_EQ(moving->GetNearestMergableUnit(), c.target) << c.what;
    }
    moving->transform().SetPosition({-40, 0, 0});
    EXPECT_EQ(moving->GetNearestMergableUnit(), nullptr) << "off the board";
    (void)otherLevel;
    (void)neighbour;

    // A unit back in the pool is no partner, though its cell was never cleared.
    ZarnPlugin::ExtensionMethods::CustomDestroy(&sameLevel->gameObject());
    moving->transform().SetPosition(Centre({2, 2}));
    EXPECT_EQ(moving->GetNearestMergableUnit(), nullptr);
}

// ---- Looks ----

// Loads answered by hand, in whatever order a test likes.
struct ManualLoader {
    struct Request {
        std::string address;
        std::function<void(GameObject*)> done;
    };
    std::vector<Request> requests;

    // The hook captures this loader, so the loader must stay alive for as long as units can ask
    // for looks.
    void Install() {
        Unit::LoadLook = [this](const std::string& address, std::function<void(GameObject*)> done) {
            requests.push_back({address, std::move(done)});
        };
    }
    // Builds the look the request asked for and hands it over.
    GameObject* Answer(std::size_t index) {
        // The look is built first and then handed to the callback, which may keep it or throw it
        // away. The returned object may thus already be destroyed, so tests check it with IsAlive
        // or through a Ref. An index that was never requested makes at() throw.
        const engine::Prefab prefab = engine::Assets::FindPrefab(requests.at(index).address);
        GameObject* look = engine::Assets::Instantiate(prefab);
        requests.at(index).done(look);
        return look;
    }
};

std::vector<std::string> LooksUnder(const Unit* unit) {
    std::vector<std::string> names;
    // A destroyed look does not count as shown, even while it is still in the list of children.
    for (GameObject* child : unit->VisualParent->gameObject().children())
        if (engine::IsAlive(child)) names.push_back(child->name);
    return names;
}

TEST_F(UnitTest, OnlyTheLatestLookRequestIsShownWhateverOrderTheyComeBackIn) {
    for (const bool latestFirst : {true, false}) {
        // A fresh loader for each pass starts the request indices at 0 again. The two passes also
        // use different cells, because the first unit stays on the board.
        ManualLoader loader;
        loader.Install();
        Unit* unit = PutUnit({latestFirst ? 1 : 2, 0}, 1);
        unit->UpdateLevel(2);
        unit->UpdateLevel(3);
        // One request comes from PutUnit and two from the updates, so index 2 is the latest.
        ASSERT_EQ(loader.requests.size(), 3u);
        EXPECT_EQ(loader.requests[2].address, Tolvar::Content::UnitLookAddress(3));

        std::vector<std::pair<std::string, engine::Ref<GameObject>>> answers;
        // The order is 2, 1, 0 in the first pass and 1, 2, 0 in the second. The valid answer thus
        // arrives once ahead of all the stale ones and once between them.
        for (const std::size_t i : {latestFirst ? 2u : 1u, latestFirst ? 1u : 2u, 0u}) {
            GameObject* look = loader.Answer(i);
            // The name is copied now, because after the coming frame a rejected look can no longer
            // be read; its Ref then tests as false.
            answers.emplace_back(look->name, look);
        }
        Frame();
        ASSERT_TRUE(unit->CurrentVisual) << latestFirst;
        EXPECT_EQ(unit->CurrentVisual->gameObject().name, "UnitVisual_3") << latestFirst;
        EXPECT_EQ(LooksUnder(unit), std::vector<std::string>{"UnitVisual_3"}) << latestFirst;
        EXPECT_EQ(unit->CurrentVisual->MyUnit.Get(), unit);
        // The stale answers were thrown away, not left lying in the scene.
        for (const auto& [name, look] : answers) {
            if (name != "UnitVisual_3") {
                EXPECT_FALSE(look) << name;
            }
        }
    }
}

TEST_F(UnitTest, AUnitBackInThePoolIgnoresTheLooksOfItsFormerLife) {
    ManualLoader loader;
    loader.Install();
    Unit* unit = PutUnit({1, 1}, 4);
    loader.Answer(0);
    ASSERT_TRUE(unit->CurrentVisual);
    unit->UpdateLevel(5);  // still on its way when the unit goes back
    ZarnPlugin::ExtensionMethods::CustomDestroy(&unit->gameObject());
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_FALSE(unit->CurrentVisual);  // its look left with its life

    // This answers the level 5 request made before the unit went back. The look must be destroyed
    // straight away and must not end up under the inactive unit.
    GameObject* late = loader.Answer(1);
    EXPECT_FALSE(engine::IsAlive(late));
    EXPECT_TRUE(LooksUnder(unit).empty());

    // Handed out again, it shows what its new life asks for.
    GameObject* again = nullptr;  // the pool hands out the others first
    // The limit of 20 ends the search if the unit never comes back, and the assertion after it
    // then fails.
    for (int i = 0; i < 20 && again != &unit->gameObject(); ++i)
        again = ZarnPlugin::TheObjectPool::Get("Unit", Centre({2, 2}), {}, true);
    ASSERT_EQ(again, &unit->gameObject());
    unit->UpdateLevel(7);
    // Index 2 is the level 7 request, since being handed out by the pool does not ask for a look
    // by itself.
    loader.Answer(2);
    ASSERT_TRUE(unit->CurrentVisual);
    EXPECT_EQ(LooksUnder(unit), std::vector<std::string>{"UnitVisual_7"});
}

TEST_F(UnitTest, TheEngineLoaderHangsTheLookUnderTheVisualParentAndLevelsPastTheLastShareIt) {
    Unit* unit = PutUnit({1, 1}, 5);
    EXPECT_FALSE(unit->CurrentVisual);  // loads complete on a later frame
    Frame();
    ASSERT_TRUE(unit->CurrentVisual);
    EXPECT_EQ(unit->CurrentVisual->gameObject().name, "UnitVisual_5");
    EXPECT_EQ(unit->CurrentVisual->transform().parent(), unit->VisualParent.Get());
    EXPECT_EQ(unit->CurrentVisual->transform().localPosition, Vector3(0, 0, 0));

    // This level has no look of its own and falls back to the last one. A single child afterwards
    // shows that the level 5 look was replaced, not joined by a second.
    unit->UpdateLevel(Tolvar::Content::UnitLookLevels + 6);
    Frame();
    ASSERT_TRUE(unit->CurrentVisual);
    EXPECT_EQ(unit->CurrentVisual->gameObject().name, "UnitVisual_" + std::to_string(Tolvar::Content::UnitLookLevels));
    EXPECT_EQ(LooksUnder(unit).size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// There is no board here, so the test registers the looks itself and resets the shared assets
// before and after. Levels above the last authored one share its look, right up to the largest
// 32-bit int, while 0 and below have nothing lower to fall back to.
TEST(UnitLookAddress, FallsBackToTheNearestLowerAuthoredLook) {
    engine::Assets::Reset();
    Tolvar::Content::RegisterUnitLooks();
    const std::string last = Tolvar::Content::UnitLookAddress(Tolvar::Content::UnitLookLevels);
    const std::pair<int, std::string> cases[] = {
        {1, Tolvar::Content::UnitLookAddress(1)},
        {7, "Assets/_Tolvar/Prefabs/Units/UnitVisual_7.prefab"},
        {Tolvar::Content::UnitLookLevels, last},
        {Tolvar::Content::UnitLookLevels + 1, last},
        {100, last},
        {2147483647, last},
        {0, ""},
        {-5, ""},
    };
    for (const auto& [level, address] : cases) EXPECT_EQ(Unit::GetVisualAddress(level), address) << level;
    engine::Assets::Reset();
    EXPECT_EQ(Unit::GetVisualAddress(3), "");
}

TEST_F(UnitTest, TheLevelLabelFollowsEveryUpdate) {
    Unit* unit = PutUnit({1, 1}, 12);
    // The label is read with no frame in between: unlike the look, its text changes within
    // UpdateLevel itself.
    auto* label = unit->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "12");
    unit->UpdateLevel(99);
    EXPECT_EQ(label->text, "99");
}

// ---- Turning toward the obstacle ----

TEST_F(UnitTest, TheLookTurnsTowardTheNearestCellOfItsObstacle) {
    Unit* unit = PutUnit({2, 2}, 1);
    Frame();
    Tolvar::UnitVisual* visual = unit->CurrentVisual.Get();
    ASSERT_NE(visual, nullptr);
    auto* sprite = visual->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);

    struct Case {
        const char* what;
        Vector2Int cell;
        Vector2Int size;
        float angle;
        bool mirrored;  // the looks face left
    };
    // The order of the rows matters for mirroring. A target straight below or above has no side,
    // so it keeps the value set by the row before it. The angle has the opposite sign to
    // AngleFromDown: right is 90 there and -90 here. The 2 by 2 obstacle at {3, 1} also covers {3,
    // 2}, directly right of the unit, hence -90; aiming at its middle, 1.5 right and 0.5 down,
    // would give about -72.
    const Case cases[] = {
        {"right", {3, 2}, {1, 1}, -90, true},
        {"below keeps the side", {2, 1}, {1, 1}, 0, true},
        {"left", {1, 2}, {1, 1}, 90, false},
        {"above keeps the side", {2, 3}, {1, 1}, -180, false},
        {"a wide one to the right, by its nearest cell", {3, 1}, {2, 2}, -90, true},
        {"down and left", {1, 1}, {1, 1}, 45, false},
    };
    for (const Case& c : cases) {
        Obstacle* O = PutObstacle(c.cell, 1, c.size);
        visual->RotateTowardThe(&O->transform());
        EXPECT_NEAR(visual->FacingAngle, c.angle, 1e-3f) << c.what;
        EXPECT_EQ(sprite->flipX, c.mirrored) << c.what;
        // The wide obstacle covers {3, 2}, which the first row used, so each obstacle must leave
        // the grid before the next one is put.
        env->RemoveObjFromGrid(&O->gameObject());
        engine::Destroy(&O->gameObject());
    }

    // On the visual's own spot there is no direction: no turn.
    auto* here = GameObject::Create("here");
    here->transform().SetPosition(visual->transform().position());
    visual->RotateTowardThe(&here->transform());
    // The last row left the angle at 45, so 0 here means a return to the unturned pose and not
    // that the old angle was kept.
    EXPECT_EQ(visual->FacingAngle, 0.f);
    visual->RotateTowardThe(nullptr);
    EXPECT_EQ(visual->FacingAngle, 0.f);
}

TEST(UnitVisualAngle, SignedDegreesFromStraightDown) {
    // Angles grow toward positive x, and length does not matter: {1, -1} lies halfway between down
    // and right and gives 45, while {-3, -3} gives -45. Straight up is 180, not -180. A vector a
    // millionth long counts as no direction and gives 0, although it points right.
    const std::pair<engine::Vector2, float> cases[] = {
        {{0, -1}, 0}, {{1, 0}, 90}, {{-1, 0}, -90}, {{0, 1}, 180}, {{1, -1}, 45}, {{-3, -3}, -45}, {{0, 0}, 0},
        {{0.000001f, 0}, 0},
    };
    for (const auto& [d, a] : cases)
        EXPECT_NEAR(Tolvar::UnitVisual::AngleFromDown(d), a, 1e-3f) << d.x << "," << d.y;
}

TEST_F(UnitTest, AWorkingUnitFacesItsObstacleWhenItsLookArrives) {
    Obstacle* O = PutObstacle({3, 2});
    BeginPlay();
    Unit* unit = PutUnit({2, 2}, 1);
    // The unit starts work while its look is still loading, so there is nothing to turn yet. The
    // angle checked below must come from the look catching up once it arrives.
    O->OnNewUnit(unit, 0);
    Frame();
    ASSERT_TRUE(unit->CurrentVisual);
    EXPECT_NEAR(unit->CurrentVisual->FacingAngle, -90, 1e-3f);
}

}  // namespace

namespace {

TEST_F(UnitTest, AtLevelEndEveryUnitCelebratesWithinTwoSecondsAndHidesItsLabel) {
    Obstacle* O = PutObstacle({3, 3}, 3);
    BeginPlay();
    Unit* worker = PutUnit({4, 3}, 2);
    Unit* idle = PutUnit({0, 0}, 1);
    O->OnNewUnit(worker, 0);
    Frame();
    ASSERT_TRUE(worker->CurrentVisual);
    // The look must be turned beforehand, or the check for 0 after the animation starts would
    // prove nothing.
    ASSERT_NE(worker->CurrentVisual->FacingAngle, 0.f);

    controller->OnLevelCompleteAnimation();
    EXPECT_EQ(worker->CurrentVisual->FacingAngle, 0.f);
    for (Unit* U : {worker, idle}) {
        // The search has to include inactive objects, because the label has just been hidden.
        auto* label = U->gameObject().GetComponentInChildren<Tolvar::UIUnit>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->gameObject().activeSelf());
    }
    // A tenth of a second past the limit, so the test does not depend on when within the two
    // seconds each unit starts.
    Advance(2.1);
    EXPECT_EQ(worker->CurrentState, EState::HAPPY);
    EXPECT_EQ(idle->CurrentState, EState::HAPPY);
}

}  // namespace
