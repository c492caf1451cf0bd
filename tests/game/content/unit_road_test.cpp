// The buying road in the real "Main" scene, driven by the pointer as a player's hand drives it:
// buy, tap the eggs, drag one unit onto the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "framework/numbers/big_num.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/board/unit_visual.h"
#include "game/content/main_scene.h"
#include "game/content/main_scene_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "game/core/game_state.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Tolvar::GameMode;
using Tolvar::Unit;
using Tolvar::UnitPickup;

// Keeps the scene set-up of the shared road and narrows how it is started.
class UnitRoadTest : public roadtest::MainSceneRoad {
protected:
    GameMode* Run() { return MainSceneRoad::Run(false); }
};

TEST_F(UnitRoadTest, BuyTapAndMerge) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    Tolvar::UnitController* units = mode->UController.Get();
    ASSERT_NE(units, nullptr);
    // The grant comes before the balance is noted, so it stays out of the price check and pays for
    // both eggs: 8 + 32 = 40 out of 1000.
    mode->BigNumDelta(ZarnPlugin::BigNum{"SOFT", 1000});
    const mpz_class before = GameMode::GetSoft();

    units->SpawnUnitSpawner();
    units->SpawnUnitSpawner();
    ASSERT_TRUE(units->FutureUnits);
    ASSERT_EQ(units->FutureUnits->size(), 2u);
    // The second egg costs more than the first, 32 after 8. The balance is an arbitrary-precision
    // integer, so the comparison is exact.
    EXPECT_EQ(GameMode::GetSoft(), before - 8 - 32);
    // Eggs already count as units in the game. That is why the number is still 2 after both have
    // hatched further down.
    EXPECT_EQ(mode->GState->UnitsInGame.x, 2);
    const engine::Ref<UnitPickup> first = units->FutureUnits->at(0);
    const engine::Ref<UnitPickup> second = units->FutureUnits->at(1);
    // The cells are noted while the eggs still lie on them, because hatching switches the pickups
    // off.
    const engine::Vector2Int firstCell = first->GetComponent<Tolvar::GridObject>()->CurrentGridPos;
    const engine::Vector2Int secondCell = second->GetComponent<Tolvar::GridObject>()->CurrentGridPos;
    Advance(1);  // both landed

    input.Tap(OnScreen(first.Get()));
    input.Tap(OnScreen(second.Get()));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    ASSERT_NE(units->Units(), nullptr);
    ASSERT_EQ(units->Units()->size(), 2u);
    const engine::Ref<Unit> a = units->Units()->at(0);
    const engine::Ref<Unit> b = units->Units()->at(1);
    // Units join the list in the order the eggs were tapped, so a belongs to the first cell and b
    // to the second.
    EXPECT_EQ(a->GetComponent<Tolvar::GridObject>()->CurrentGridPos, firstCell);
    EXPECT_EQ(b->GetComponent<Tolvar::GridObject>()->CurrentGridPos, secondCell);
    EXPECT_EQ(mode->GState->UnitsInGame.x, 2);
    Advance(0.2);
    ASSERT_TRUE(a->CurrentVisual);

    // Counting starts only after hatching, so the updates seen here come from the drag and the
    // merge.
    int updates = 0;
    mode->EventOnUnitUpdate.Add([&](Unit*) { ++updates; });
    // The unit being dragged is the one used up: b goes back and a stays where it is, rising from
    // level 1 to 2.
    input.Drag(OnScreen(b.Get()), OnScreen(a.Get()), 6);
    EXPECT_EQ(a->Lvl, 2);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(units->Units()->size(), 1u);
    EXPECT_EQ(mode->GState->UnitsInGame.x, 1);  // the game mode recounted on the removal
    EXPECT_GE(updates, 1);
    // The level changes at once, but the new look is given half a second before its name is
    // checked.
    Advance(0.5);
    ASSERT_TRUE(a->CurrentVisual);
    EXPECT_EQ(a->CurrentVisual->gameObject().name, "UnitVisual_2");
    const Tolvar::Grid* grid = mode->Env->Grid2D();
    // The cell b was dragged from must be empty again, or the board would treat it as occupied by
    // a unit that is gone.
    EXPECT_EQ(grid->GetGridObject(secondCell), nullptr);
    // TOLVAR_MERGE_SHOT=file.png keeps a picture of the board after the merge, to look at.
    if (const char* shot = std::getenv("TOLVAR_MERGE_SHOT")) {
        EXPECT_TRUE(engine::Screenshot::Take(shot, 540, 960));
    }
}

}  // namespace
