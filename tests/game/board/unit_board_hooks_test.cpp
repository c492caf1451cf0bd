/*
 * Checks the two wiring calls that let the unit controller work with the board and with the
 * buildings. The first test clears both sides of the link, reconnects them, loads a board and
 * drags the loaded unit. The second shows that the egg cell follows the forge's position and falls
 * back once the buildings object is gone.
 */
#include "game/board/unit_board_hooks.h"

#include <gtest/gtest.h>

#include "game/board/building_controller.h"
#include "game/board/forge.h"
#include "game/board/unit_fixture.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using Tolvar::Unit;

class UnitBoardHooksTest : public unittest::UnitBoardTest {};

TEST_F(UnitBoardHooksTest, ALoadedUnitIsRegisteredAtItsRecordedLevelAndCanBeDragged) {
    Tolvar::FLevelEnvironment::FLevelObject record;
    record.UID = "Unit";
    record.Type = Tolvar::GridObject::EType::UNIT;
    record.GridPosition = {2, 3};
    record.Size = {1, 1};
    record.Level = 6;
    MakeBoard({6, 6}, {record});
    // Both ends are wiped so that the checks below can pass only if ConnectUnitsAndBoard sets them
    // again.
    env->Hooks = {};
    controller->Env = nullptr;
    Tolvar::ConnectUnitsAndBoard(*controller, *env);
    EXPECT_EQ(controller->Env.Get(), env);

    bool loaded = false;
    env->EventOnEnvLoaded.Add([&](Tolvar::Environment*, const std::vector<Tolvar::FUnitOnObstacle>*) { loaded = true; });
    env->Load(0, nullptr);
    // Loading finishes over several frames; the cap of 200 makes a load that never ends fail the
    // assertion instead of hanging.
    for (int i = 0; i < 200 && !loaded; ++i) Frame();
    ASSERT_TRUE(loaded);
    Unit* unit = UnitAt({2, 3});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Lvl, 6);
    ASSERT_NE(controller->Units(), nullptr);
    EXPECT_EQ(controller->Units()->size(), 1u);
    EXPECT_EQ(unit->Env.Get(), env);
    EXPECT_EQ(unit->transform().parent(), env->UnitsContainer.Get());

    BeginPlay();
    Drag(unit, {4, 4});
    EXPECT_EQ(UnitAt({4, 4}), unit);

    // The board's queries now know units and pickups.
    ASSERT_TRUE(env->Hooks.IsUnit);
    ASSERT_TRUE(env->Hooks.IsPickup);
    EXPECT_TRUE(env->Hooks.IsUnit(unit->gameObject()));
    EXPECT_FALSE(env->Hooks.IsPickup(unit->gameObject()));
    EXPECT_TRUE(env->Hooks.IsPickup(PutEgg({0, 0}, 1)->gameObject()));
}

}  // namespace

namespace {

TEST_F(UnitBoardHooksTest, EggsLookForTheirCellFromTheForge) {
    MakeBoard({7, 9});
    auto* buildings = engine::GameObject::Create("BuildingController")->AddComponent<Tolvar::BuildingController>();
    Tolvar::ConnectUnitsAndBuildings(*controller, *buildings);
    EXPECT_EQ(controller->GetNewUnitSpawnPos(), Centre({1, 2}));  // no forge yet: as if at (0, 0)

    auto* forge = engine::GameObject::Create("Forge");
    forge->AddComponent<Tolvar::GridObject>()->CurrentGridPos = {2, 3};
    buildings->OnNewBuilding(forge->AddComponent<Tolvar::Forge>());
    // The scan starts two rows above the forge at column 1, so a forge at (2, 3) gives row 3 + 2 =
    // 5.
    EXPECT_EQ(controller->GetNewUnitSpawnPos(), Centre({1, 5}));
    engine::Destroy(&buildings->gameObject());
    EXPECT_EQ(controller->GetNewUnitSpawnPos(), Centre({1, 2}));
}

}  // namespace
