/*
 * Builds mines, gateways and level gates together with their widgets, so that widget tests can run
 * against real board objects. MakeBuilding creates the building, attaches the widget that suits
 * its type, places it on the grid and then announces it to the controller. StartMine goes on from
 * there: it sets the mine's data and calls the controller's BeginPlay. The controller and game
 * state are the ones inherited from the base fixture, so every building made in a test shares
 * them.
 */
#pragma once
// Buildings carrying the widgets their prefabs author, on the building fixture's manual clock,
// game state and controller.

#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "game/content/building_widget_prefabs.h"
#include "game/interface/ui_gateway.h"
#include "game/interface/ui_level_gate.h"
#include "game/interface/ui_mine.h"
#include "game/board/building_fixture.h"

namespace widgettest {

class BuildingWidgetTest : public buildingtest::BuildingTest {
protected:
    using EState = Tolvar::Building::EState;

    // T picks the widget at compile time. A type that is neither Mine nor Gateway takes the level
    // gate branch, so another building type needs a branch of its own.
    template <class T>
    T* MakeBuilding(const std::string& name, engine::Vector2Int cell, engine::Vector2Int size, EState s, int index) {
        T* building = nullptr;
        {
            // The scope covers creation and widget set-up and ends before the building is placed
            // and handed to the controller.
            engine::BuildScope scope;
            // The last argument is 3 for a locked building and 0 for one in another state.
            building = NewBuilding<T>(name, size, s, index, s == EState::LOCKED ? 3 : 0);
            engine::GameObject* go = &building->gameObject();
            if constexpr (std::is_same_v<T, Tolvar::Mine>) {
                for (int i = 0; i < 12; ++i) building->MineOpenMeshes.push_back("open");
                Tolvar::Content::AddMineWidget(*go, *building, {0.5f, 0.5f});
            } else if constexpr (std::is_same_v<T, Tolvar::Gateway>) {
                Tolvar::Content::AddGatewayWidget(*go, *building, {3, 0.5f}, {7, 2});
            } else {
                Tolvar::Content::AddLevelGateWidget(*go, *building, {1, 0.5f}, {3, 2});
            }
        }
        // Placing comes before OnNewBuilding, so the controller receives a building that already
        // has its cell.
        Place(*building->template GetComponent<Tolvar::GridObject>(), cell);
        controller->OnNewBuilding(building);
        return building;
    }

    // A mine at the level, started as the controller starts it.
    Tolvar::Mine* StartMine(EState s, int level = 1, bool bAutomated = false, engine::Vector2Int cell = {0, 2}) {
        // Level, automation and card requirement are written before BeginPlay, so the mine starts
        // with them already in place. A test that changes them later has to trigger the refresh
        // itself.
        Tolvar::Mine* mine = MakeBuilding<Tolvar::Mine>("Mine", cell, {2, 2}, s, 1);
        mine->Data->LVL = level;
        mine->bAutomated = bAutomated;
        mine->CardRequirements = "COMMON,1";
        controller->BeginPlay();
        return mine;
    }

    // The cast result is dereferenced unchecked, so the mine must already carry its UIMine widget.
    static Tolvar::UIMine& MineUI(const Tolvar::Mine* M) { return *dynamic_cast<Tolvar::UIMine*>(M->UI.Get()); }
    // A null object counts as hidden, and so does an active object under an inactive parent.
    static bool Shown(const engine::GameObject* G) { return G && G->activeInHierarchy(); }
    static bool Shown(const engine::Component* C) { return C && C->gameObject().activeInHierarchy(); }
};

}  // namespace widgettest
