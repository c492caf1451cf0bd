#include "game/content/main_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "game/core/game_state.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using gamemodetest::Calls;
using Tolvar::GameMode;
using EType = Tolvar::GridObject::EType;

// Where a test reads what the stand-in mines are asked.
Calls* StandInLog = nullptr;

// The authored mines, replaced by stand-ins whose cycle is one second worth one coin, so that
// what the time away pays is plain to see. They keep the state their record gives them.
void RegisterStandInMines() {
    const std::string address = Tolvar::Environment::GetObjectAddress(EType::BUILDING, "Mine");
    engine::Assets::RegisterPrefab(address, [](GameObject& root) {
        root.name = "Mine";
        auto* process = root.AddComponent<Tolvar::BigNumGenerator>();
        process->Duration = 1;
        process->CurrentGenerationValue = std::make_shared<ZarnPlugin::BigNum>(ZarnPlugin::BigNum{"SOFT", 1});
        root.AddComponent<Tolvar::GridObject>()->SizeInCells = {2, 2};
        root.AddComponent<gamemodetest::StandInBuilding>()->Log = StandInLog;
    });
}

class MainSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StandInLog = &calls;
    }
    void TearDown() override {
        EngineTest::TearDown();
        StandInLog = nullptr;
    }
    // The level scene as the application loads it, with stand-in mines.
    GameMode* Load() {
        Tolvar::Content::RegisterMainScene();
        RegisterStandInMines();
        engine::SceneManager::LoadSceneNow("Main");
        auto* mode = engine::FindObjectOfType<GameMode>();
        EXPECT_NE(mode, nullptr);
        hud = mode ? GameObject::Create("UI", &mode->gameObject())->AddComponent<gamemodetest::HUD>() : nullptr;
        if (hud) {
            hud->Log = &calls;
            hud->transform().SetAsFirstSibling();  // found before the scene's own HUD
        }
        return mode;
    }
    // Frames until play has begun.
    void PlayUntilBegun() {
        const auto begun = [this] { return std::find(calls.begin(), calls.end(), "ui.BeginPlay") != calls.end(); };
        for (int frame = 0; frame < 300 && !begun(); ++frame) Frame();
        EXPECT_TRUE(begun());
    }
    GameMode* Run() {
        GameMode* mode = Load();
        PlayUntilBegun();
        return mode;
    }
    // Losing focus saves the level; the application then closes.
    void SaveAndClose() {
        engine::Application::EnterBackground();
        savedAt = clock->UtcNow();
        engine::Application::ResetForTests();
        calls.clear();
    }
    [[nodiscard]] std::int32_t SecondsSinceSave() const {
        return static_cast<std::int32_t>(std::nearbyint(clock->UtcNow().SecondsSince(savedAt)));
    }

    static int ObstaclesOnBoard(const GameMode& mode) {
        const auto& all = mode.OController->AllObstacles;
        return all ? static_cast<int>(all->size()) : 0;
    }

    // The mine the player has automated.
    static gamemodetest::StandInBuilding* AutomateAMine(const GameMode& mode) {
        for (const auto& B : *mode.BController->AllBuildings) {
            auto* mine = dynamic_cast<gamemodetest::StandInBuilding*>(B.Get());
            if (!mine) continue;
            mine->CurrentState = Tolvar::EBuildingState::PRODUCTION;
            mine->bAutomated = true;
            return mine;
        }
        return nullptr;
    }

    Calls calls;
    gamemodetest::HUD* hud = nullptr;
    engine::DateTime savedAt;
};

TEST_F(MainSceneTest, ANewLevelIsSavedOnFocusLossAndTheNextRunResumesIt) {
    GameMode* first = Run();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GState && first->GState->bRunnnig);
    EXPECT_EQ(first->Env->SaveData, nullptr);
    EXPECT_EQ(first->GState->LevelIndex, 1);  // no game instance: the game mode's own index
    const mpz_class initialSoft = GameMode::GetSoft();
    EXPECT_GT(initialSoft, 0);  // the level's initial soft currency
    const int obstacles = ObstaclesOnBoard(*first);
    EXPECT_GT(obstacles, 0);
    ASSERT_NE(AutomateAMine(*first), nullptr);
    first->ItemDelta(ZarnPlugin::Item("Resource", "HARD", 11));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ui.BeginPlay"), 1);
    const auto welcomes = [this] {
        Calls shown;
        for (const auto& c : calls)
            if (c.starts_with("ui.ShowWelcome")) shown.push_back(c);
        return shown;
    };
    EXPECT_TRUE(welcomes().empty());  // a new level pays no time away
    SaveAndClose();
    EXPECT_TRUE(PlayerPrefs::HasKey("FSaveMap_cr"));
    EXPECT_TRUE(PlayerPrefs::HasKey("FGameState_cr"));

    clock->Advance(120);
    GameMode* second = Run();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->GState && second->GState->bRunnnig);
    ASSERT_NE(second->Env->SaveData, nullptr);  // resumed
    EXPECT_TRUE(second->GState->Items->Has("Resource", "HARD", 11));
    EXPECT_EQ(ObstaclesOnBoard(*second), obstacles);
    const std::int32_t away = SecondsSinceSave();  // the two minutes and the loading
    EXPECT_GE(away, 120);
    const std::string welcome = "ui.ShowWelcomeScreen " + std::to_string(away) + " " + std::to_string(away);
    EXPECT_EQ(welcomes(), Calls{welcome});  // the automated mine earned a coin a second
    EXPECT_EQ(GameMode::GetSoft(), initialSoft + away);  // and no initial soft the second time

    // That absence was paid once: playing on pays nothing more until the next one.
    Advance(5);
    engine::Application::EnterBackground();
    clock->Advance(30);
    engine::Application::ReturnFromBackground();
    EXPECT_EQ(welcomes(), (Calls{welcome, "ui.ShowWelcomeScreen 30 30"}));
    EXPECT_EQ(GameMode::GetSoft(), initialSoft + away + 30);
}

TEST_F(MainSceneTest, LosingFocusWhileTheSavedLevelLoadsKeepsTheSave) {
    ASSERT_NE(Run(), nullptr);
    SaveAndClose();
    const std::string map = PlayerPrefs::GetString("FSaveMap_cr");
    const std::string state = PlayerPrefs::GetString("FGameState_cr");
    ASSERT_FALSE(map.empty());

    GameMode* mode = Load();
    // The board half built: some objects placed, play not begun.
    const auto halfBuilt = [mode] {
        const Tolvar::ObstacleController* obstacles = mode->OController.Get();
        return obstacles && obstacles->AllObstacles && !obstacles->AllObstacles->empty();
    };
    for (int frame = 0; frame < 300 && !halfBuilt(); ++frame) Frame();
    ASSERT_TRUE(halfBuilt());
    ASSERT_EQ(calls, Calls{});
    engine::Application::EnterBackground();
    EXPECT_EQ(PlayerPrefs::GetString("FSaveMap_cr"), map);
    EXPECT_EQ(PlayerPrefs::GetString("FGameState_cr"), state);
    engine::Application::ReturnFromBackground();
    PlayUntilBegun();
    ASSERT_NE(mode->Env->SaveData, nullptr);
    EXPECT_TRUE(mode->GState->bRunnnig);
}

// ---- Rewards that become units, on the real board ----

struct SpinResult {
    std::vector<ZarnPlugin::Item> Reward;
};

class MainSceneRewardTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        mode = Run();
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(mode->UController.Get(), nullptr);
    }
    // A unit of that level hatched on the board.
    void Hatch(std::int32_t Lvl) {
        ASSERT_TRUE(mode->UController->SpawnFreeUnitSpawner(Lvl));
        Tolvar::UnitPickup* egg = NewestEgg();
        ASSERT_NE(egg, nullptr);
        egg->OnPickup();
    }
    [[nodiscard]] Tolvar::UnitPickup* NewestEgg() const {
        const auto& eggs = mode->UController->FutureUnits;
        return eggs && !eggs->empty() ? eggs->back().Get() : nullptr;
    }
    GameMode* mode = nullptr;
};

TEST_F(MainSceneRewardTest, SlotUnitRewardsArePercentagesOfTheHighestUnitLevel) {
    struct Case {
        int percent, highest, expected;
    };
    // Highest levels rise from case to case: each one hatches a unit of its level first.
    const Case cases[] = {{50, 1, 1}, {10, 3, 1}, {50, 3, 2}, {100, 4, 4}, {50, 5, 2}, {150, 6, 9}};
    for (const Case& c : cases) {
        Hatch(c.highest);
        ASSERT_EQ(mode->UController->GetMinMaxUnitLevelOnTheMap().y, c.highest);
        mode->OnSpinComplete(SpinResult{{ZarnPlugin::Item("Slot", "UNIT", c.percent)}}, nullptr);
        const Tolvar::UnitPickup* egg = NewestEgg();
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->UnitLevel, c.expected) << c.percent << "% of " << c.highest;
    }
    EXPECT_FALSE(mode->GState->Items->Get("Slot", "UNIT"));  // a unit reward is not an item
}

TEST_F(MainSceneRewardTest, AUnitGiftLaysAnEggOfItsLevel) {
    const auto before = mode->UController->UnitsCount();
    const ZarnPlugin::Item gift("Gift", "UNIT", 3);
    mode->GiveGiftReward(&gift, nullptr, {});
    ASSERT_NE(NewestEgg(), nullptr);
    EXPECT_EQ(NewestEgg()->UnitLevel, 3);
    EXPECT_EQ(mode->UController->UnitsCount(), before + 1);
    EXPECT_EQ(mode->GState->UnitsInGame.x, before + 1);  // the game mode recounted on the add
}

TEST_F(MainSceneRewardTest, AClearedObstaclesEggTakesItsCellAndHalfItsLevel) {
    Tolvar::Obstacle* obstacle = nullptr;
    for (const auto& O : *mode->OController->AllObstacles)
        if (O && !O->GetCoveredBuilding()) obstacle = O.Get();
    ASSERT_NE(obstacle, nullptr);
    obstacle->Lvl = 6;
    GameObject* egg = ZarnPlugin::TheObjectPool::Get(Tolvar::Constants::GridObjectPrefabs::UnitPickup,
                                                     obstacle->transform().position(), engine::Quaternion::identity(),
                                                     true);
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(mode->OController->PlaceRewardPickup(*egg, *obstacle));
    EXPECT_EQ(egg->transform().parent(), mode->Env->PickupsContainer.Get());
    EXPECT_EQ(egg->GetComponent<Tolvar::UnitPickup>()->UnitLevel, 3);
}

}  // namespace
