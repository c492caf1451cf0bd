#pragma once
// A board manager on a board of our own: a Configs holder whose level table holds the levels a
// test gives, the Environment built as the "Main" scene builds it, and small stand-ins for
// the kinds whose classes come with their controllers (units, pickups, bombs).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/level_records.h"
#include "game/core/all_levels_so.h"
#include "game/core/configs.h"
#include "game/core/general_config_so.h"
#include "support/engine_fixture.h"

namespace envtest {

struct TestUnit : engine::Component {};
struct TestPickup : engine::Component {};
struct TestBomb : engine::Component {};

using FLevelObject = Tolvar::FLevelEnvironment::FLevelObject;

inline std::shared_ptr<Tolvar::FLevelEnvironment> MakeLevel(engine::Vector2Int size, int obstacleStartY = 999) {
    auto level = std::make_shared<Tolvar::FLevelEnvironment>();
    level->GridSize = size;
    level->GridCellSize = 1;
    level->ObstacleStartY = obstacleStartY;  // none generated unless asked
    return level;
}

inline FLevelObject Record(Tolvar::GridObject::EType type, std::string uid, engine::Vector2Int cell,
                           engine::Vector2Int size = {1, 1}, int level = 1) {
    FLevelObject LO;
    LO.UID = std::move(uid);
    LO.Type = type;
    LO.GridPosition = cell;
    LO.Size = size;
    LO.Level = level;
    return LO;
}

class EnvironmentTest : public testsupport::EngineTest {
protected:
    // The level table and general settings the loader reads; levels by index.
    Tolvar::Configs* MakeConfigs(std::vector<std::shared_ptr<Tolvar::FLevelEnvironment>> levels) {
        auto* holder = engine::GameObject::Create("Configs")->AddComponent<Tolvar::Configs>();
        holder->AllLevels = std::make_shared<Tolvar::AllLevelsSO>();
        holder->AllLevels->Levels = std::move(levels);
        holder->AllLevels->OnLoaded();
        holder->General = std::make_shared<Tolvar::GeneralConfigSO>();
        return holder;
    }

    // The Environment under a game-mode object, as the scene builder makes it.
    Tolvar::Environment* MakeEnvironment();

    // An environment with a grid of the given size and nothing on it, for edits and queries.
    Tolvar::Environment* MakeBoard(engine::Vector2Int size) {
        MakeConfigs({MakeLevel(size)});
        Tolvar::Environment* env = MakeEnvironment();
        EXPECT_TRUE(env->InitLDataAndGrid(0));
        return env;
    }

    // A plain board object on the grid at cell.
    Tolvar::GridObject* Put(Tolvar::Environment* env, engine::Vector2Int cell, engine::Vector2Int size = {1, 1},
                            bool bStatic = false, const std::string& name = "object") {
        auto* go = engine::GameObject::Create(name);
        auto* object = go->AddComponent<Tolvar::GridObject>();
        object->SizeInCells = size;
        object->bStatic = bStatic;
        EXPECT_TRUE(env->PlaceObjOnGrid(object, cell)) << name;
        return object;
    }
    template <class Kind>
    Kind* PutKind(Tolvar::Environment* env, engine::Vector2Int cell, engine::Vector2Int size = {1, 1},
                  const std::string& name = "object") {
        return Put(env, cell, size, false, name)->gameObject().template AddComponent<Kind>();
    }

    static void UseTestKinds(Tolvar::Environment* env) {
        env->Hooks.IsUnit = [](const engine::GameObject& go) { return go.GetComponent<TestUnit>() != nullptr; };
        env->Hooks.IsPickup = [](const engine::GameObject& go) { return go.GetComponent<TestPickup>() != nullptr; };
        env->Hooks.IsBomb = [](const engine::GameObject& go) { return go.GetComponent<TestBomb>() != nullptr; };
    }

    static engine::Vector3 Centre(const Tolvar::Environment* env, engine::Vector2Int cell) {
        bool bValid = false;
        return env->Grid2D()->GetWorldPosition(cell, bValid);
    }

    // Steps frames until the environment has raised its loaded event (or gives up).
    bool LoadAndWait(Tolvar::Environment* env, int levelIndex,
                     std::shared_ptr<Tolvar::FLevelEnvironmentSave> save = nullptr, int maxFrames = 4000);

    int loadedEvents = 0;
    const std::vector<Tolvar::FUnitOnObstacle>* loadedPairs = nullptr;
    bool bPairsGiven = false;
    engine::GameObject* gameMode = nullptr;
};

}  // namespace envtest
