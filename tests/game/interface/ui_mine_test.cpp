/*
 * Checks that a mine's widget shows the right parts for the mine's state and that its buttons act
 * on the mine. Most tests get a started mine from the fixture, take its widget through MineUI,
 * then change the mine or press a button and look at what is shown. Rewards, opened panels and
 * logged errors are read from the fixture's records. The last two tests assemble bare widgets by
 * hand, children first and UIMine last, to check how it finds its obstacle panel and its building.
 */
#include "game/interface/ui_mine.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/interface/building_widget_fixture.h"
#include "game/interface/ui_building_up_button.h"
#include "game/interface/ui_obstacle.h"
#include "game/interface/ui_process_progress.h"

namespace {

using engine::GameObject;
using Tolvar::Mine;
using Tolvar::UIMine;
using EState = Tolvar::Building::EState;

class UIMineTest : public widgettest::BuildingWidgetTest {};

TEST_F(UIMineTest, EachStateShowsItsButtons) {
    struct Case {
        EState State;
        bool bAutomated;
        bool Obstacle, Panel, Activate, Up, Collect, Auto, Check, Progress;
    };
    // The automation button and the check mark exclude each other: a mine in production shows the
    // button until it is automated and the mark afterwards. Collect appears only when there is
    // something to claim, while the progress bar covers both production and waiting.
    const Case cases[] = {
        {EState::LOCKED, false, true, false, false, false, false, false, false, false},
        {EState::UNLOCKED, false, false, true, true, false, false, false, false, false},
        {EState::PRODUCTION, false, false, true, false, true, false, true, false, true},
        {EState::PRODUCTION, true, false, true, false, true, false, false, true, true},
        {EState::READY_TO_CLAIM, false, false, true, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        Mine* mine = StartMine(c.State, 1, c.bAutomated);
        const UIMine& ui = MineUI(mine);
        const std::string what = Mine::GetStateName(c.State) + (c.bAutomated ? " automated" : "");
        EXPECT_EQ(Shown(ui.ObstaclePanel.Get()), c.Obstacle) << what;
        EXPECT_EQ(Shown(ui.BuildingPanel.Get()), c.Panel) << what;
        EXPECT_EQ(Shown(ui.ActivateButton.Get()), c.Activate) << what;
        EXPECT_EQ(Shown(ui.UpButton.Get()), c.Up) << what;
        EXPECT_EQ(Shown(ui.CollectButton.Get()), c.Collect) << what;
        EXPECT_EQ(Shown(ui.AutoCollectButton.Get()), c.Auto) << what;
        EXPECT_EQ(Shown(ui.CheckMark.Get()), c.Check) << what;
        EXPECT_EQ(Shown(ui.Progress.Get()), c.Progress) << what;
        // The profit label has no column of its own because it is visible exactly when the
        // progress bar is.
        EXPECT_EQ(Shown(ui.CurrentProfit.Get()), c.Progress) << what;
        // Each row starts its own mine, so the old one and the controller's list of buildings are
        // both cleared; otherwise the list would keep an entry for a destroyed mine.
        engine::DestroyImmediate(&mine->gameObject());
        controller->AllBuildings.reset();
    }
}

TEST_F(UIMineTest, AnAutomatedMineWaitingToBeClaimedShowsOnlyTheCheckMark) {
    Mine* mine = StartMine(EState::READY_TO_CLAIM);
    UIMine& ui = MineUI(mine);
    ASSERT_TRUE(Shown(ui.CollectButton.Get()));
    mine->bAutomated = true;
    // Setting the flag directly tells the widget nothing, so the refresh is asked for by hand.
    ui.RefreshUI();
    EXPECT_FALSE(Shown(ui.CollectButton.Get()));
    EXPECT_FALSE(Shown(ui.AutoCollectButton.Get()));
    EXPECT_TRUE(Shown(ui.CheckMark.Get()));
}

TEST_F(UIMineTest, TheButtonsDriveTheMineThroughACycle) {
    Mine* mine = StartMine(EState::UNLOCKED);
    UIMine& ui = MineUI(mine);
    ui.ActivateButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_EQ(items.size(), 3u);  // the activation reward
    // The label ends in a space after the number, and the comparison includes it. The same 30 is
    // paid out when the mine is collected below.
    EXPECT_EQ(ui.CurrentProfit->text, "30 ");
    // Long enough for one production run to finish, after which the mine waits and does not pay by
    // itself.
    Advance(10.5);
    ASSERT_EQ(mine->CurrentState, EState::READY_TO_CLAIM);
    ASSERT_TRUE(Shown(ui.CollectButton.Get()));
    ui.CollectButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Soft(), 30);
    // Collecting starts the next run at once, which is why the collect button is gone again in the
    // same moment.
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_FALSE(Shown(ui.CollectButton.Get()));
    ui.AutoCollectButton->GetComponent<engine::Button>()->Press();
    // The automation button only opens the upgrade panel and leaves the mine as it was. The whole
    // list is compared, so the two earlier presses must not have opened a panel.
    EXPECT_EQ(calls, std::vector<std::string>{"upgrade mine panel"});
}

TEST_F(UIMineTest, ClearingTheCoverSwapsTheObstaclePanelForTheBuildingPanel) {
    Mine* mine = StartMine(EState::LOCKED);
    UIMine& ui = MineUI(mine);
    Tolvar::Obstacle* cover = mine->GetCoveringObstacle();
    ASSERT_NE(cover, nullptr);
    // The obstacle on the board and the widget refer to the same panel, which lets clearing the
    // obstacle take the panel away.
    EXPECT_EQ(cover->UI.Get(), ui.ObstaclePanel.Get());
    mine->SwitchState(EState::UNLOCKED);
    Frame();
    // The panel is destroyed, not hidden, so the widget's reference has to read as empty after the
    // frame.
    EXPECT_FALSE(ui.ObstaclePanel);
    EXPECT_TRUE(Shown(ui.BuildingPanel.Get()));
    EXPECT_TRUE(Shown(ui.ActivateButton.Get()));
}

TEST_F(UIMineTest, AMineOnTheRightHalfMirrorsItsWidgetKeepingHeights) {
    Mine* left = StartMine(EState::PRODUCTION, 1, false, {0, 2});
    // Built without being started, so its widget still has the authored layout and the mirrored
    // positions can be set before BeginPlay applies them.
    Mine* right = MakeBuilding<Mine>("RightMine", {5, 2}, {2, 2}, EState::PRODUCTION, 2);
    right->CardRequirements = "COMMON,1";
    UIMine& ui = MineUI(right);
    ui.RevertLocalPos_X_AutoCollectButton = 70;
    ui.RevertLocalPos_X_UpButton = 12;
    // Hidden rectangles are laid out when asked.
    for (GameObject* G : {ui.AutoCollectButton.Get(), &ui.UpButton->gameObject(), MineUI(left).AutoCollectButton.Get()})
        G->GetComponent<engine::RectTransform>()->Reconcile();
    const engine::Vector3 autoBefore = ui.AutoCollectButton->transform().localPosition;
    const engine::Vector3 upBefore = ui.UpButton->transform().localPosition;
    // Confirms the authored offset, so the later 70 can only come from the mirroring.
    ASSERT_FLOAT_EQ(autoBefore.x, -82);
    right->BeginPlay();
    for (GameObject* G : {ui.AutoCollectButton.Get(), &ui.UpButton->gameObject()})
        G->GetComponent<engine::RectTransform>()->Reconcile();  // the layout keeps the moves
    EXPECT_FLOAT_EQ(ui.transform().localPosition.x, ui.RevertLocalPos_X);
    const engine::Vector3 autoAfter = ui.AutoCollectButton->transform().localPosition;
    const engine::Vector3 upAfter = ui.UpButton->transform().localPosition;
    EXPECT_FLOAT_EQ(autoAfter.x, 70);
    // Mirroring replaces x alone; a move that wrote the whole position would lose the authored
    // height and depth.
    EXPECT_FLOAT_EQ(autoAfter.y, autoBefore.y);
    EXPECT_FLOAT_EQ(autoAfter.z, autoBefore.z);
    EXPECT_FLOAT_EQ(upAfter.x, 12);
    EXPECT_FLOAT_EQ(upAfter.y, upBefore.y);
    // The left mine keeps the authored layout.
    EXPECT_FLOAT_EQ(MineUI(left).AutoCollectButton->transform().localPosition.x, -82);
}

TEST_F(UIMineTest, TheObstaclePanelIsTheLastDirectChildCarryingOne) {
    UIMine* widget = nullptr;
    Tolvar::UIObstacle* last = nullptr;
    {
        engine::BuildScope scope;
        auto* root = GameObject::Create("Widget");
        // Panels go on the first and third of four children, so the expected one is the third. The
        // plain fourth child shows that the last child is not simply taken, and the nested panel
        // added afterwards must not win either.
        for (const bool bPanel : {true, false, true, false}) {
            auto* child = GameObject::Create("Child", root);
            if (bPanel) last = child->AddComponent<Tolvar::UIObstacle>();
        }
        // Deeper panels are not the widget's own.
        GameObject::Create("Deep", GameObject::Create("Holder", root))->AddComponent<Tolvar::UIObstacle>();
        widget = root->AddComponent<UIMine>();
    }
    EXPECT_EQ(widget->ObstaclePanel.Get(), last);

    // Cleared so that the count below covers the second widget only.
    log->Clear();
    {
        engine::BuildScope scope;
        auto* root = GameObject::Create("Bare");
        GameObject::Create("Deep", GameObject::Create("Holder", root))->AddComponent<Tolvar::UIObstacle>();
        widget = root->AddComponent<UIMine>();
    }
    EXPECT_FALSE(widget->ObstaclePanel);
    // The text is matched exactly as the widget logs it, spelling included. A panel one level too
    // deep has to count as none.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to find UIObstalce component!"), 1);
}

TEST_F(UIMineTest, AWidgetWithoutABuildingAboveSaysSoAndStaysIdle) {
    UIMine* widget = nullptr;
    {
        engine::BuildScope scope;
        auto* root = GameObject::Create("Widget");
        GameObject::Create("ObstaclePanel", root)->AddComponent<Tolvar::UIObstacle>();
        widget = root->AddComponent<UIMine>();
    }
    log->Clear();
    widget->BeginPlay();
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to find Building Component in parent!"), 1);
    // With no building found, both calls have to return without using one; the test passes by
    // getting through them.
    widget->OnBuildingUpdate();
    widget->RefreshUI();
}

}  // namespace
