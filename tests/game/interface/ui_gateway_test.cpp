/*
 * Checks the action buttons and obstacle panels of gateways and level gates as their buildings
 * change state. Each building is placed on the grid, the controller's BeginPlay sets up the
 * widgets, and the tests then read them through the building's UI reference. A locked building has
 * a cover whose panel is shown in place of the button; unlocking removes the cover and brings the
 * button.
 */
#include "game/interface/ui_gateway.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/interface/building_widget_fixture.h"
#include "game/interface/ui_level_gate.h"
#include "game/interface/ui_obstacle.h"

namespace {

using Tolvar::Gateway;
using Tolvar::LevelGate;
using EState = Tolvar::Building::EState;

class UIGatewayTest : public widgettest::BuildingWidgetTest {};

TEST_F(UIGatewayTest, TheActionButtonFollowsTheState) {
    struct Case {
        EState State;
        bool GatewayButton, LevelGateButton;
    };
    // The two kinds part in READY_TO_CLAIM alone: there the level gate still has its button.
    const Case cases[] = {
        {EState::LOCKED, false, false},
        {EState::NONE, false, false},
        {EState::UNLOCKED, true, true},
        {EState::READY_TO_CLAIM, false, true},  // a passed gateway shows no button
    };
    for (const Case& c : cases) {
        Gateway* gateway = MakeBuilding<Gateway>("Gateway", {0, 6}, {7, 2}, c.State, 1);
        LevelGate* gate = MakeBuilding<LevelGate>("LevelGate", {2, 10}, {3, 2}, c.State, -1);
        controller->BeginPlay();
        // The building holds its widget as a general type, so a cast is needed to reach the
        // gateway's own members. It works only after BeginPlay.
        const auto& gatewayUI = *dynamic_cast<Tolvar::UIGateway*>(gateway->UI.Get());
        const auto& gateUI = *dynamic_cast<Tolvar::UILevelGate*>(gate->UI.Get());
        const std::string what = Tolvar::Building::GetStateName(c.State);
        EXPECT_EQ(Shown(gatewayUI.ActivateButton.Get()), c.GatewayButton) << what;
        EXPECT_EQ(Shown(gateUI.ActivateButton.Get()), c.LevelGateButton) << what;
        // The obstacle panel lives only while the cover does.
        const bool bCovered = c.State == EState::LOCKED;
        EXPECT_EQ(Shown(gatewayUI.ObstaclePanel.Get()), bCovered) << what;
        EXPECT_EQ(Shown(gateUI.ObstaclePanel.Get()), bCovered) << what;
        // A hidden panel would satisfy the check above as well; this one asks that the panel
        // exists while covered and is gone otherwise.
        EXPECT_EQ(static_cast<bool>(gatewayUI.ObstaclePanel), bCovered) << what;
        engine::DestroyImmediate(&gateway->gameObject());
        engine::DestroyImmediate(&gate->gameObject());
        controller->AllBuildings.reset();
        // A fresh grid frees the cells of the destroyed pair, because the next case builds on the
        // same places.
        grid = Tolvar::Grid{7, 20, 1};
    }
}

TEST_F(UIGatewayTest, ClearingTheCoverBringsTheButtonAndItPassesTheGateway) {
    Gateway* gateway = MakeBuilding<Gateway>("Gateway", {0, 6}, {7, 2}, EState::LOCKED, 1);
    controller->BeginPlay();
    auto& ui = *dynamic_cast<Tolvar::UIGateway*>(gateway->UI.Get());
    ASSERT_TRUE(ui.ObstaclePanel);
    EXPECT_EQ(gateway->GetCoveringObstacle()->UI.Get(), ui.ObstaclePanel.Get());
    gateway->SwitchState(EState::UNLOCKED);
    // The cover's panel is gone only after a frame has passed, so the reference is tested after
    // it.
    Frame();
    EXPECT_FALSE(ui.ObstaclePanel);
    ASSERT_TRUE(Shown(ui.ActivateButton.Get()));
    // No mine stands below it: the player may pass.
    ui.ActivateButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(gateway->CurrentState, EState::READY_TO_CLAIM);
    EXPECT_FALSE(Shown(ui.ActivateButton.Get()));
}

}  // namespace
