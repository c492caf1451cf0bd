// A new player's first session end to end, headless, with the game's real content: start-up
// from an empty store, buying and merging units, clearing the obstacle over a mine, running and
// upgrading the mine, leaving the game, and coming back after an hour to the same board and one
// payment of the time away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/content/application_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "support/input_simulator.h"
#include "support/prefs_file.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using Tolvar::GameMode;
using Tolvar::Mine;
using Tolvar::Unit;
using EState = Tolvar::Building::EState;

class FirstSessionRoadTest : public roadtest::ApplicationRoad {
protected:
    void SetUp() override {
        ApplicationRoad::SetUp();
        ASSERT_TRUE(prefs.Open());
    }


    static Vector2 OnScreen(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Vector2 OnScreen(const engine::Component* C) { return OnScreen(C->transform().position()); }
    static Mine* FirstMine(GameMode* mode) {
        if (!mode->BController || !mode->BController->AllBuildings) return nullptr;
        for (const auto& b : *mode->BController->AllBuildings)
            if (auto* mine = dynamic_cast<Mine*>(b.Get()); mine && mine->BuildingIndex == 1) return mine;
        return nullptr;
    }
    static std::vector<Unit*> LiveUnits(GameMode* mode) {
        std::vector<Unit*> out;
        if (const auto* units = mode->UController ? mode->UController->Units() : nullptr)
            for (const auto& u : *units)
                if (u) out.push_back(u.Get());
        return out;
    }
    // Buys a unit and taps its egg once it has landed.
    void BuyAndHatch(GameMode* mode) {
        Tolvar::UnitController* units = mode->UController.Get();
        units->SpawnUnitSpawner();
        ASSERT_TRUE(units->FutureUnits && !units->FutureUnits->empty());
        const engine::Ref<Tolvar::UnitPickup> egg = units->FutureUnits->back();
        Advance(1);
        input.Tap(OnScreen(egg.Get()));
        EXPECT_FALSE(egg && egg->gameObject().activeSelf()) << "the tapped egg hatched";
    }

    // Drags the unit onto a cell; a pickup lying there is taken on the way.
    void SendToWork(GameMode* mode, Unit* U, Vector2Int cell) {
        bool valid = false;
        const Vector2 world = mode->Env->Grid2D()->GetWorldPosition(cell, valid);
        ASSERT_TRUE(valid);
        input.Drag(OnScreen(U), OnScreen(engine::Vector3{world.x, world.y, 0}), 6);
    }

    // Every error line of the session, each reported.
    int UnexpectedErrors() const {
        int count = 0;
        for (const auto& e : log->Entries()) {
            if (e.level != engine::LogLevel::Error) continue;
            ADD_FAILURE() << e.message;
            ++count;
        }
        return count;
    }

    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(FirstSessionRoadTest, PlayLeaveAndComeBack) {
    GameMode* mode = StartApplication();
    ASSERT_NE(mode, nullptr) << "the level never began";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Create new user!"), 1);
    EXPECT_EQ(GameMode::GetSoft(), 200) << "a new level grants its starting soft currency";

    // Two bought units, merged by a drag.
    BuyAndHatch(mode);
    BuyAndHatch(mode);
    std::vector<Unit*> units = LiveUnits(mode);
    ASSERT_EQ(units.size(), 2u);
    input.Drag(OnScreen(units[1]), OnScreen(units[0]), 6);
    units = LiveUnits(mode);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->Lvl, 2);

    // The merged unit clears its way to the first mine: the row above the open ground first,
    // then the mine's covering obstacle.
    Mine* mine = FirstMine(mode);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->CurrentState, EState::LOCKED);
    ASSERT_NE(mine->GetCoveringObstacle(), nullptr);
    const Vector2Int mineCell = mine->GetComponent<Tolvar::GridObject>()->CurrentGridPos;
    Unit* worker = units[0];
    for (const Vector2Int target : {Vector2Int{mineCell.x, mineCell.y - 2}, Vector2Int{mineCell.x, mineCell.y - 1}}) {
        SendToWork(mode, worker, target);
        EXPECT_TRUE(worker->ImWorkingOnIt) << "at " << target.x << "," << target.y;
        for (int second = 0; second < 600 && worker->ImWorkingOnIt; ++second) Advance(1, 10);
        ASSERT_FALSE(worker->ImWorkingOnIt) << "the obstacle was cleared";
    }
    ASSERT_EQ(mine->CurrentState, EState::UNLOCKED);

    // Activated, one cycle collected, one level up.
    mine->OnActivateClick();
    ASSERT_EQ(mine->CurrentState, EState::PRODUCTION);
    for (int second = 0; second < 600 && mine->CurrentState != EState::READY_TO_CLAIM; ++second) Advance(1, 10);
    ASSERT_EQ(mine->CurrentState, EState::READY_TO_CLAIM);
    const mpz_class beforeCollect = GameMode::GetSoft();
    mine->OnCollectClick();
    EXPECT_GT(GameMode::GetSoft(), beforeCollect);
    mine->OnAutomateSuccessful();  // as its card would: only automated mines earn while the player is away
    EXPECT_TRUE(mine->bAutomated);
    mode->BigNumDelta(ZarnPlugin::BigNum{"SOFT", 100000});
    const int levelBefore = mine->Data ? mine->Data->LVL : 0;
    mode->BController->UpdateBuilding(mine);
    ASSERT_TRUE(mine->Data);
    EXPECT_GT(mine->Data->LVL, levelBefore);
    const int mineLevel = mine->Data->LVL;
    const mpz_class soft = GameMode::GetSoft();
    const Vector2Int unitCell = worker->GetComponent<Tolvar::GridObject>()->CurrentGridPos;
    const int unitLevel = worker->Lvl;

    // The player leaves: losing focus saves; then the process ends.
    engine::Application::SetFocus(false);
    Frame();
    QuitApplication();

    // An hour later the game starts again on the same board.
    clock->Advance(3600);
    mode = StartApplication();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Create new user!"), 1) << "the saved user was loaded";
    mine = FirstMine(mode);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->Data);
    EXPECT_EQ(mine->Data->LVL, mineLevel);
    EXPECT_NE(mine->CurrentState, EState::LOCKED);
    units = LiveUnits(mode);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->Lvl, unitLevel);
    EXPECT_EQ(units[0]->GetComponent<Tolvar::GridObject>()->CurrentGridPos, unitCell);

    EXPECT_TRUE(mine->bAutomated);

    // The hour away is paid once: at start, and not again by regaining focus.
    const mpz_class afterStart = GameMode::GetSoft();
    ASSERT_TRUE(mine->BNGen && mine->BNGen->CurrentGenerationValue && mine->BNGen->Duration > 0);
    const mpz_class perCycle = mine->BNGen->CurrentGenerationValue->Amount;
    const long cycles = std::lround(3600.0 / mine->BNGen->Duration);
    EXPECT_GE(afterStart - soft, perCycle * cycles);
    EXPECT_LT(afterStart - soft, perCycle * (cycles + 2));
    engine::Application::SetFocus(true);
    Frame();
    EXPECT_EQ(GameMode::GetSoft(), afterStart);
    EXPECT_EQ(UnexpectedErrors(), 0);
}

}  // namespace
