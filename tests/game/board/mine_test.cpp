/*
 * Plays mines through the building controller on a test clock and checks what clicks, completed
 * cycles, loading and unlocking do to their state, payout and looks. MakeMine builds a mine with
 * placeholder looks and registers it; controller->BeginPlay() then brings it into play, so a test
 * sets fields such as bAutomated between the two. The inherited fixture gathers the results in
 * items (activation rewards), credits (production payouts), calls (opened panels) and log. Tests
 * that loop over cases call TearDown and SetUp themselves, so that each case starts afresh.
 */
#include "game/board/mine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/building_fixture.h"
#include "game/board/forge.h"
#include "game/board/loop_tween_animation.h"
#include "game/board/mine_animation.h"
#include "game/board/obstacle_controller.h"
#include "game/board/obstacle_fixture.h"
#include "support/ui_helpers.h"

namespace {

using buildingtest::ForgeWidget;
using buildingtest::MineWidget;
using engine::GameObject;
using engine::LogLevel;
using Tolvar::Building;
using Tolvar::Mine;
using Tolvar::MineAnimation;
using EState = Building::EState;

class MineTest : public buildingtest::BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        testsupport::MakeMainCamera();
        PoolEffects("VFX_MineCollect", "Coins");
    }

    // A mine with its looks: 12 opened looks "open 0" … "open 11", a visual, a light and the
    // moving parts under its animation.
    Mine* MakeMine(int index, EState s, engine::Vector2Int cell = {0, 2}, bool bCovered = false,
                   const std::string& card = "COMMON,1") {
        Mine* mine = Make<Mine, MineWidget>("Mine" + std::to_string(index), cell, {2, 2}, s, index, bCovered, false);
        mine->CardRequirements = card;
        // Common mines use look index - 1 and the others index + 5, so these 12 entries serve
        // common mines 1 to 12 and the others only up to 6: uncommon mine 3 shows "open 8".
        for (int i = 0; i < 12; ++i) mine->MineOpenMeshes.push_back("open " + std::to_string(i));
        mine->MineDestroyedMesh = "idle";
        mine->MineClosedMesh = "closed";
        GameObject& root = mine->gameObject();
        auto* visual = GameObject::Create("Visual", &root);
        mine->VisualTransform = &visual->transform();
        mine->MineBaseMeshF = visual->AddComponent<engine::SpriteRenderer>();
        mine->Light = GameObject::Create("Light", visual);

        auto* parts = GameObject::Create("Animation", &root);
        auto* animation = parts->AddComponent<MineAnimation>();
        auto* common = GameObject::Create("Common", parts);
        animation->CommonPartMesh = common;
        animation->MineMovingMeshFilter = common->AddComponent<engine::SpriteRenderer>();
        animation->CommonAnimation = common->AddComponent<Tolvar::LoopTweenAnimation>();
        // Read at mine index - 1: mine 2 moves "pick 1", while mine 5 would need entry 4, which
        // this list does not have.
        animation->CommonMovingPartMeshes = {"pick 0", "pick 1", "pick 2"};
        auto* uncommon = GameObject::Create("Uncommon", parts);
        animation->UncommonPartMesh = uncommon;
        animation->UncommonAnimations = {uncommon->AddComponent<Tolvar::LoopTweenAnimation>()};
        animation->GoldFillGO = GameObject::Create("Gold", parts);
        animation->VFX = GameObject::Create("Dust", parts);
        animation->ProductionVFX = GameObject::Create("Sparks", parts);
        mine->MAnim = animation;
        controller->OnNewBuilding(mine);
        return mine;
    }

    // "VFX_MineCollect" effects taken from the pool so far (they stay out: no lifetime).
    static int CollectEffects() { return TakenFromPool("VFX_MineCollect"); }
    static std::string Look(const Mine* M) { return M->MineBaseMeshF->sprite; }

    // Every state the mine passed through from now on.
    std::vector<EState>& Record(Building* B) {
        // Updates that leave the state as it was are folded into one entry, so the list shows
        // transitions and not the number of events. The state at the time of the call is not
        // added; it appears only if an update arrives while the mine is still in it.
        B->EventOnBuildingUpdate.Add([this](Building* b) {
            if (history.empty() || history.back() != b->CurrentState) history.push_back(b->CurrentState);
        });
        return history;
    }
    // SetUp does not empty this list, so a test that restarts the fixture between cases would
    // still see the earlier states.
    std::vector<EState> history;
};

TEST_F(MineTest, OnlyAnUnlockedMineActivatesAndItsRewardIsGrantedInOrder) {
    const struct {
        EState state;
        const char* refusal;
    } cases[] = {
        {EState::LOCKED, "Activation is forbidden! Wrong CurrentState: LOCKED"},
        {EState::PRODUCTION, "Activation is forbidden! Wrong CurrentState: PRODUCTION"},
        {EState::READY_TO_CLAIM, "Activation is forbidden! Wrong CurrentState: READY_TO_CLAIM"},
        {EState::UNLOCKED, nullptr},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Mine* mine = MakeMine(1, c.state, {0, 2}, c.state == EState::LOCKED);
        controller->BeginPlay();
        // Whatever begin-play logged is dropped, so the counts and the last entry below come from
        // the click alone.
        log->Clear();
        mine->OnActivateClick();
        if (c.refusal) {
            EXPECT_EQ(log->Count(LogLevel::Error, c.refusal), 1) << c.refusal;
            EXPECT_EQ(log->Entries().back().context, "Mine1");
            EXPECT_TRUE(items.empty()) << c.refusal;
            EXPECT_EQ(mine->CurrentState, c.state) << c.refusal;
            continue;
        }
        EXPECT_EQ(items, (std::vector<std::string>{"Resource/ELIXIR 10", "LootBox/COMMON 1", "Resource/HARD 5"}));
        EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
        EXPECT_TRUE(mine->bProcessRunning);
        EXPECT_EQ(Look(mine), "open 0");  // common mine 1
        EXPECT_EQ(log->Count(LogLevel::Error), 0);
    }
}

TEST_F(MineTest, AMineWithoutAnActivationRewardIsReportedAndStillActivates) {
    Mine* mine = MakeMine(2, EState::UNLOCKED);
    controller->BeginPlay();
    mine->OnActivateClick();
    EXPECT_EQ(log->Count(LogLevel::Error, "Reward for activating mine is null!!!  Mine UID: MINE_2"), 1);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
}

TEST_F(MineTest, ACycleWaitsToBeCollectedAndIsCreditedOnceAtCollection) {
    Mine* mine = MakeMine(1, EState::UNLOCKED);
    controller->BeginPlay();
    mine->OnActivateClick();
    mine->OnCollectClick();
    EXPECT_EQ(log->Count(LogLevel::Error, "Collect is forbidden! Wrong CurrentState: PRODUCTION"), 1);

    // A cycle of mine 1 lasts 10 s, so half a second past it the mine waits. Going on to 30 leaves
    // room for more cycles, yet it stays READY_TO_CLAIM because nobody collects.
    AdvanceTo(10.5);
    EXPECT_EQ(mine->CurrentState, EState::READY_TO_CLAIM);
    EXPECT_TRUE(credits.empty());        // nothing at completion
    EXPECT_TRUE(mine->bProcessRunning);  // still counted running while it waits
    AdvanceTo(30);
    EXPECT_EQ(mine->CurrentState, EState::READY_TO_CLAIM);

    GiveSoft(1'000'000);
    controller->UpdateBuilding(mine);  // 1 -> 10 while waiting: the collection pays level 10
    // The amount is settled when the player collects, not when the cycle ends: at level 1 the
    // cycle would have paid 30, at level 10 it pays 600. The collection also starts the next
    // cycle, which is why the second click finds PRODUCTION and adds no credit.
    mine->OnCollectClick();
    EXPECT_EQ(credits, std::vector<mpz_class>{600});
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_TRUE(Gen(mine).bActive);
    mine->OnCollectClick();
    EXPECT_EQ(credits.size(), 1u);
}

TEST_F(MineTest, AnAutomatedMineIsCreditedOnceAndProducesAgainWithinTheCompletion) {
    Mine* mine = MakeMine(1, EState::UNLOCKED);
    mine->bAutomated = true;
    controller->BeginPlay();
    mine->OnActivateClick();
    // Recording starts after the activation, so its PRODUCTION is not in the list. The completion
    // passes through READY_TO_CLAIM and straight on to PRODUCTION, which leaves nothing for the
    // player to click.
    const auto& states = Record(mine);
    AdvanceTo(10.5);
    EXPECT_EQ(credits, std::vector<mpz_class>{30});
    EXPECT_EQ(states, (std::vector<EState>{EState::READY_TO_CLAIM, EState::PRODUCTION}));
    EXPECT_TRUE(Gen(mine).bActive);
    // Progress near 0 at 10.5 means the new cycle has only just begun, so the second credit falls
    // due ten seconds later, at 20.5.
    EXPECT_NEAR(Gen(mine).ProgressPercent, 0, 1e-3);
    AdvanceTo(20.5);
    EXPECT_EQ(credits.size(), 2u);
}

TEST_F(MineTest, AutomatingAWaitingMineCollectsAtOnceAndRestartsIt) {
    Mine* mine = MakeMine(1, EState::UNLOCKED);
    controller->BeginPlay();
    mine->OnActivateClick();
    AdvanceTo(10.5);
    ASSERT_EQ(mine->CurrentState, EState::READY_TO_CLAIM);
    // Switching to automation has to settle the cycle that is already waiting, since no further
    // completion will come to trigger it. It pays the level-1 amount of 30 once and restarts
    // production without any time passing.
    mine->OnAutomateSuccessful();
    EXPECT_TRUE(mine->bAutomated);
    EXPECT_EQ(credits, std::vector<mpz_class>{30});
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_TRUE(Gen(mine).bActive);
    EXPECT_EQ(Widget<MineWidget>(mine).Calls.RefreshUI, 1);
}

// Loading must not pay by itself, or a restart of the game would credit a waiting cycle unasked. A
// manual mine keeps waiting for the click, while an automated one goes straight into a new cycle.
// Both are tried with and without a covering obstacle, whose removal must not count as a
// completion.
TEST_F(MineTest, ACycleLeftReadyAtSaveIsNotCreditedAtLoad) {
    const struct {
        bool bAutomated;
        bool bCovered;  // the template carries its covering obstacle until begin-play removes it
        EState after;
    } cases[] = {
        {false, false, EState::READY_TO_CLAIM},
        {false, true, EState::READY_TO_CLAIM},
        {true, false, EState::PRODUCTION},
        {true, true, EState::PRODUCTION},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Mine* mine = MakeMine(1, EState::READY_TO_CLAIM, {0, 2}, c.bCovered);
        mine->bAutomated = c.bAutomated;
        controller->BeginPlay();
        Frame();
        EXPECT_TRUE(credits.empty()) << c.bAutomated << c.bCovered;
        EXPECT_EQ(mine->CurrentState, c.after) << c.bAutomated << c.bCovered;
        EXPECT_EQ(mine->GetCoveringObstacle(), nullptr);
        EXPECT_EQ(Gen(mine).bActive, c.bAutomated);
        if (c.bAutomated) continue;
        mine->OnCollectClick();  // the cycle is the player's to claim, at its production amount
        EXPECT_EQ(credits, std::vector<mpz_class>{30}) << c.bCovered;
        EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    }
}

TEST_F(MineTest, AForgeLeftReadyAtSaveIsNeverPaidForIt) {
    Tolvar::Forge* forge = Make<Tolvar::Forge, ForgeWidget>("Forge", {2, 0}, {3, 2}, EState::READY_TO_CLAIM, -1, false);
    controller->BeginPlay();
    Advance(30);
    EXPECT_TRUE(credits.empty());
    EXPECT_EQ(forge->CurrentState, EState::READY_TO_CLAIM);
}

// The covering obstacle's clearing and the mine's production are one process: its completion
// while LOCKED is the obstacle's, and the mine only unlocks.
TEST_F(MineTest, ClearingTheCoveringObstacleUnlocksTheMineAndNeverMakesItReady) {
    // The two controllers are tied together by hand. Both links must stand before MakeMine, which
    // creates and registers the covered mine and with it the obstacle; a hook set later would miss
    // it and AllObstacles would stay empty.
    auto* obstacles = GameObject::Create("ObstacleController")->AddComponent<Tolvar::ObstacleController>();
    obstacles->GState = state;
    obstacles->UnlockBuilding = [this](Tolvar::NonUnit& B) { controller->OnBuildingObstacleRemove(dynamic_cast<Building*>(&B)); };
    controller->Hooks.OnNewObstacle = [obstacles](Tolvar::Obstacle& O) { obstacles->OnNewObstacle(&O); };
    Mine* mine = MakeMine(1, EState::LOCKED, {0, 2}, true);
    engine::Ref<Tolvar::Obstacle> cover = mine->GetCoveringObstacle();
    ASSERT_TRUE(obstacles->AllObstacles);
    ASSERT_EQ(obstacles->AllObstacles->size(), 1u);
    obstacles->BeginPlay();
    controller->BeginPlay();
    EXPECT_EQ(Look(mine), "closed");
    EXPECT_EQ(Gen(mine).CurrentGenerationValue, nullptr);  // the obstacle's values while covered
    const auto& states = Record(mine);

    auto* worker = GameObject::Create("Unit")->AddComponent<obstacletest::Worker>();
    worker->Lvl = 2;  // speed 4: the 5 s clearing of a level-1 obstacle takes 1.25 s
    cover->OnNewUnit(worker, 0);
    AdvanceTo(3);

    // LOCKED is missing because recording began after begin-play. A READY_TO_CLAIM here would mean
    // that the clearing was taken for a production cycle.
    EXPECT_EQ(states, std::vector<EState>{EState::UNLOCKED});
    EXPECT_TRUE(credits.empty());
    EXPECT_FALSE(cover);
    EXPECT_EQ(mine->GetCoveringObstacle(), nullptr);
    // The generator has served the obstacle at the worker's speed 4 and with a duration of 5 s.
    // The unlock has to put back speed 1, the mine's 10 s and its amount of 30, or the first
    // production would run on the obstacle's values.
    EXPECT_FLOAT_EQ(Gen(mine).SpeedUpCoef, 1);
    EXPECT_FLOAT_EQ(Gen(mine).Duration, 10);
    ASSERT_NE(Gen(mine).CurrentGenerationValue, nullptr);
    EXPECT_EQ(Gen(mine).CurrentGenerationValue->Amount, 30);
    EXPECT_EQ(Look(mine), "idle");
    EXPECT_TRUE(mine->Light->activeSelf());
    EXPECT_EQ(Widget<MineWidget>(mine).Calls.OnMineUnlocked, 1);
    mine->OnActivateClick();
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Column 3 is the last that stays as authored and column 4 the first that is mirrored. Mirroring
// negates the x scale, moves the visual from x 0 to 1 and calls RevertMineUI once; the y of 0.5 is
// there to show that the height survives.
TEST_F(MineTest, AMineOnTheRightHalfIsMirroredWithItsWidget) {
    const struct {
        int column;
        bool bMirrored;
    } cases[] = {{3, false}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Mine* mine = MakeMine(1, EState::UNLOCKED, {c.column, 2});
        mine->VisualTransform->localPosition = {0, 0.5f, 0};
        controller->BeginPlay();
        const engine::Transform& visual = *mine->VisualTransform;
        EXPECT_FLOAT_EQ(visual.localScale.x, c.bMirrored ? -1.f : 1.f) << c.column;
        EXPECT_FLOAT_EQ(visual.localPosition.x, c.bMirrored ? 1.f : 0.f) << c.column;
        EXPECT_FLOAT_EQ(visual.localPosition.y, 0.5f) << c.column;
        EXPECT_EQ(Widget<MineWidget>(mine).Calls.RevertMineUI, c.bMirrored ? 1 : 0) << c.column;
    }
}

// Locked and unlocked mines have fixed looks; producing and waiting ones take an opened look by
// index and rarity. For index 3 a common card gives 3 - 1 = 2 and an uncommon one 3 + 5 = 8. The
// light is on only with an opened look.
TEST_F(MineTest, TheLookFollowsTheStateAndTheCardRarity) {
    const struct {
        EState state;
        int index;
        const char* card;
        const char* look;
    } cases[] = {
        {EState::LOCKED, 1, "COMMON,1", "closed"},
        {EState::UNLOCKED, 1, "COMMON,1", "idle"},
        {EState::PRODUCTION, 3, "COMMON,2", "open 2"},
        {EState::PRODUCTION, 3, "UNCOMMON,2", "open 8"},
        {EState::READY_TO_CLAIM, 2, "", "open 7"},  // no card: not common
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Mine* mine = MakeMine(c.index, c.state, {0, 2}, c.state == EState::LOCKED, c.card);
        controller->BeginPlay();
        EXPECT_EQ(Look(mine), c.look) << c.card << " " << c.index;
        EXPECT_EQ(mine->Light->activeSelf(), c.state == EState::PRODUCTION || c.state == EState::READY_TO_CLAIM);
    }
}

TEST_F(MineTest, AnIndexOutsideTheAuthoredLooksIsReportedAndTheLookKept) {
    Mine* uncommon = MakeMine(6, EState::PRODUCTION, {0, 2}, false, "UNCOMMON,1");
    uncommon->MineOpenMeshes.resize(11);  // 6 + 5 = 11: one past the list
    Mine* common = MakeMine(5, EState::PRODUCTION, {3, 2}, false, "COMMON,1");
    // Mine 5 has its opened look, entry 4, but no moving part, so one lookup can fail while the
    // other succeeds. The sprite gets a known name first to show that the failed lookup leaves it
    // alone.
    common->MAnim->MineMovingMeshFilter->sprite = "authored";  // three moving parts: none for index 4
    controller->BeginPlay();
    EXPECT_EQ(log->Count(LogLevel::Error, "No opened mine look at 11 for mine 6"), 1);
    EXPECT_EQ(Look(uncommon), "idle");
    EXPECT_EQ(log->Count(LogLevel::Error, "No moving part look for mine index 4"), 1);
    EXPECT_EQ(common->MAnim->MineMovingMeshFilter->sprite, "authored");
    EXPECT_EQ(Look(common), "open 4");
}

TEST_F(MineTest, TheAnimationShowsTheFullMineForAMomentBeforeProductionGoesOn) {
    Mine* mine = MakeMine(2, EState::UNLOCKED);
    mine->bAutomated = true;
    controller->BeginPlay();
    MineAnimation& animation = *mine->MAnim;
    EXPECT_FALSE(animation.gameObject().activeSelf());
    EXPECT_EQ(animation.MineMovingMeshFilter->sprite, "pick 1");
    EXPECT_TRUE(animation.CommonPartMesh->activeSelf());
    EXPECT_FALSE(animation.UncommonPartMesh->activeSelf());

    mine->OnActivateClick();
    EXPECT_TRUE(animation.gameObject().activeSelf());
    EXPECT_TRUE(animation.CommonAnimation->IsPlaying());
    EXPECT_FALSE(animation.GoldFillGO->activeSelf());
    EXPECT_TRUE(animation.VFX->activeSelf());

    AdvanceTo(10.2);  // the cycle completed and the next one runs
    // The mine is already producing while its animation still shows the full one: only the picture
    // is delayed, not the next cycle.
    ASSERT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_TRUE(animation.bReadyToClaimAnimInProgress);
    EXPECT_TRUE(animation.GoldFillGO->activeSelf());
    EXPECT_FALSE(animation.CommonAnimation->IsPlaying());
    EXPECT_FALSE(animation.VFX->activeSelf());
    EXPECT_EQ(CollectEffects(), 1);  // the activation's; the automated restart waits for the delay

    AdvanceTo(11.2);  // AutoCollectDelay later
    EXPECT_FALSE(animation.bReadyToClaimAnimInProgress);
    EXPECT_FALSE(animation.GoldFillGO->activeSelf());
    EXPECT_TRUE(animation.CommonAnimation->IsPlaying());
    EXPECT_TRUE(animation.VFX->activeSelf());
    EXPECT_EQ(CollectEffects(), 2);
}

TEST_F(MineTest, AnUncommonMineDropsTheCommonMinesEffect) {
    Mine* mine = MakeMine(1, EState::UNLOCKED, {0, 2}, false, "UNCOMMON,1");
    engine::Ref<GameObject> sparks = mine->MAnim->ProductionVFX;
    controller->BeginPlay();
    EXPECT_FALSE(sparks);
    EXPECT_TRUE(mine->MAnim->UncommonPartMesh->activeSelf());
    EXPECT_FALSE(mine->MAnim->CommonPartMesh->activeSelf());
}

// Four clicks open two panels. The info button works on a locked mine too and shows the COMMON box
// that MINE_1 grants on activation, whereas the automation button is ignored while the mine is
// covered.
TEST_F(MineTest, TheInfoAndAutomationButtonsOpenTheirPanels) {
    Mine* locked = MakeMine(1, EState::LOCKED, {0, 2}, true);
    Mine* other = MakeMine(2, EState::PRODUCTION, {3, 2});
    controller->BeginPlay();
    locked->OnAutoCollectClick();  // nothing while covered
    other->OnAutoCollectClick();
    locked->OnInfoClick();
    other->OnInfoClick();  // MINE_2 grants nothing: no box to show
    EXPECT_EQ(calls, (std::vector<std::string>{"upgrade mine panel", "box info COMMON SID_OPEN_MINE_INFO"}));
}

}  // namespace
