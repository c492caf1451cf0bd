/*
 * Loads whole levels into an Environment and checks the resulting grid, containers, hooks and log.
 * A level starts new from its definition, with authored objects first and generated obstacles
 * after them, or comes back from a save's own records. Objects come from registered prefabs or
 * from an object pool, and are handed to the hooks by kind. Configs, templates, pool and hooks
 * must therefore be in place before LoadAndWait, which steps frames until the loaded event.
 * Generation draws on the engine's shared random state, so tests that depend on a particular roll
 * seed it first.
 */
#include "game/board/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/camera_drag.h"
#include "game/board/environment_fixture.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/content/board_object_prefabs.h"
#include "game/content/config_bundle.h"
#include "game/core/constants.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using envtest::EnvironmentTest;
using envtest::FLevelObject;
using envtest::MakeLevel;
using envtest::Record;
using Tolvar::Environment;
using Tolvar::GridObject;
using Tolvar::Obstacle;
using EType = Tolvar::GridObject::EType;

// A plain template standing in for kinds whose own templates come with their controllers.
void RegisterPlain(EType type, const std::string& tag, Vector2Int size = {1, 1}, bool bStatic = true) {
    // Registered under the address the loader itself builds from type and tag, so a record with
    // that tag finds this template. The lambda keeps its own copies because it runs later, when an
    // object is made.
    engine::Assets::RegisterPrefab(Environment::GetObjectAddress(type, tag), [tag, size, bStatic](engine::GameObject& root) {
        root.name = tag;
        auto* object = root.AddComponent<GridObject>();
        object->SizeInCells = size;
        object->bStatic = bStatic;
    });
}

// One placed obstacle as the loader left it.
struct FPlaced {
    // Holds the object's name as well as its level because the two can differ: a soft obstacle of
    // level 25 is named Obstacle_SOFT_20. Comparing by value lets whole boards be compared in one
    // check.
    std::string Name;
    int Lvl;
    friend bool operator==(const FPlaced&, const FPlaced&) = default;
    friend void PrintTo(const FPlaced& p, std::ostream* os) { *os << p.Name << " level " << p.Lvl; }
};

class EnvironmentLoadingTest : public EnvironmentTest {
protected:
    // The level's object pool with the given rows; after the camera, which it looks for.
    void MakePool(std::vector<ZarnPlugin::Pool> rows) {
        // The scope holds Awake back until it closes, so the pool already has its rows when it
        // wakes.
        auto* pool = engine::GameObject::Create("Pool");
        engine::BuildScope scope;
        pool->AddComponent<ZarnPlugin::TheObjectPool>()->Pools = std::move(rows);
    }
    // Obstacles on the grid by cell.
    std::map<std::pair<int, int>, FPlaced> Obstacles(const Environment* env) const {
        // Keyed by cell, so the size is the number of covered cells: an obstacle of 2 x 2 would
        // appear four times. Other objects are left out, and the grid must exist before this is
        // called.
        std::map<std::pair<int, int>, FPlaced> found;
        const Tolvar::Grid* grid = env->Grid2D();
        for (int x = 0; x < grid->Width(); ++x)
            for (int y = 0; y < grid->Height(); ++y)
                if (const GridObject* object = grid->GetGridObject(x, y))
                    if (const auto* O = object->GetComponent<Obstacle>()) found[{x, y}] = {object->gameObject().name, O->Lvl};
        return found;
    }
    // An unset container gives -1, so a missing container cannot pass for an empty one.
    static int ChildCount(const engine::Ref<engine::Transform>& container) { return container ? container->childCount() : -1; }

    // The seed whose first dice roll (1 to 100) is r.
    static std::uint64_t SeedRolling(int r) {
        // The search itself consumes the roll and leaves the generator behind it, so the caller
        // must seed again with the result before running the code under test.
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(1, 101) == r) return seed;
        }
        ADD_FAILURE() << "no seed rolls " << r;
        return 0;
    }
};

// ---- Soft-obstacle generation ----

TEST_F(EnvironmentLoadingTest, SoftObstacleLevelsRoundTheRowStepAndVaryFromTheThirdLevelOn) {
    MakeConfigs({MakeLevel({7, 15}, 7)});  // the default base 1 and step 0.5
    // The grid and level data are set up without loading, because GetSoftObstacleLO only computes
    // a record and places nothing.
    Environment* env = MakeEnvironment();
    ASSERT_TRUE(env->InitLDataAndGrid(0));

    // Rows 7 to 13: the step rounded on its own (halves to even), then the base added.
    const int base[] = {1, 1, 2, 3, 3, 3, 4};
    // With base 1 and step 0.5, row 8 gives 0.5, which rounds to 0, plus 1 is 1; row 10 gives 1.5,
    // rounded to 2, so 3; row 12 gives 2.5, also rounded to 2, so 3. Rounding after adding the
    // base would turn row 8 into 2.
    struct Range {
        // Starts outside any expected level and the wrong way round, so the first draw replaces
        // both ends.
        int lo = 999, hi = -999;
    };
    // Index 2 is the last one with fixed easy rows and index 3 the first without, so the boundary
    // is tested from both sides.
    for (const int levelIndex : {0, 2, 3}) {
        Range seen[7];
        // The variation is random, so many seeds are drawn and the lowest and highest levels seen
        // are compared; a single draw could not show the range.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random::InitState(seed);
            for (int row = 7; row <= 13; ++row) {
                const FLevelObject LO = env->GetSoftObstacleLO(4, row, levelIndex);
                Range& r = seen[row - 7];
                r.lo = std::min(r.lo, LO.Level);
                r.hi = std::max(r.hi, LO.Level);
                EXPECT_EQ(LO.UID, "Obstacle_SOFT");
                EXPECT_EQ(LO.GridPosition, (Vector2Int{4, row}));
            }
        }
        for (int i = 0; i < 7; ++i) {
            // The first three levels keep easy obstacles as computed; the rest move by one.
            const bool bFixed = levelIndex <= 2 && base[i] < 3;
            // The level never drops below 1, so a base of 1 spreads over 1 to 2, while a base of 3
            // spreads over 2 to 4. Rows with a base of 3 or more vary even on the first levels.
            EXPECT_EQ(seen[i].lo, bFixed ? base[i] : std::max(base[i] - 1, 1)) << "index " << levelIndex << " row " << i + 7;
            EXPECT_EQ(seen[i].hi, bFixed ? base[i] : base[i] + 1) << "index " << levelIndex << " row " << i + 7;
        }
    }
    const FLevelObject LO = env->GetSoftObstacleLO(1, 9, 0);
    EXPECT_EQ(LO.Type, EType::OBSTACLE);
    EXPECT_EQ(LO.Size, (Vector2Int{1, 1}));
    EXPECT_EQ(LO.Index, 0);
}

// The chances add up: with 10 % each, 1 to 10 is an egg, 11 to 20 elixir, 21 to 30 hard and 31 to
// 40 a box, and anything higher stays soft. The table holds both ends of each band, where an
// off-by-one would show. An egg keeps the level of 3; elixir, hard and box raise it to 4.
TEST_F(EnvironmentLoadingTest, TheDiceTurnObstaclesIntoEggsElixirHardAndBoxesByCumulativeChance) {
    const Tolvar::FLevelEnvironment defaults;  // 10 % each
    const std::tuple<int, const char*, int> table[] = {
        {1, "Obstacle_EGG", 0},     {10, "Obstacle_EGG", 0},  {11, "Obstacle_ELIXIR", 1}, {20, "Obstacle_ELIXIR", 1},
        {21, "Obstacle_HARD", 1},   {30, "Obstacle_HARD", 1}, {31, "Obstacle_BOX", 1},    {40, "Obstacle_BOX", 1},
        {41, "Obstacle_SOFT", 0},   {100, "Obstacle_SOFT", 0},
    };
    for (const auto& [roll, uid, levelUp] : table) {
        const std::uint64_t seed = SeedRolling(roll);
        // Seeded again so that the function's first draw is the wanted roll; an extra draw ahead
        // of the dice would break this table.
        engine::Random::InitState(seed);
        FLevelObject LO = Record(EType::OBSTACLE, "Obstacle_SOFT", {0, 7}, {1, 1}, 3);
        Environment::RollTheDiceForOtherObstacleType(LO, defaults);
        EXPECT_EQ(LO.UID, uid) << roll;
        EXPECT_EQ(LO.Level, 3 + levelUp) << roll;
    }
}

// The level suffix belongs to soft obstacles alone, so an egg of level 25 keeps its bare name. An
// override replaces the record's UID before the suffix is decided, which is why the overriding
// Obstacle_SOFT still becomes Obstacle_SOFT_20.
TEST_F(EnvironmentLoadingTest, TagsCapSoftObstaclesAtTwentyAndAddressesNameTheKindsFolder) {
    const std::tuple<FLevelObject, std::string, std::string> cases[] = {
        {Record(EType::OBSTACLE, "Obstacle_SOFT", {0, 0}, {1, 1}, 3), "", "Obstacle_SOFT_3"},
        {Record(EType::OBSTACLE, "Obstacle_SOFT", {0, 0}, {1, 1}, 25), "Obstacle_SOFT", "Obstacle_SOFT_20"},
        {Record(EType::OBSTACLE, "Obstacle_EGG", {0, 0}, {1, 1}, 25), "", "Obstacle_EGG"},
        {Record(EType::BUILDING, "Mine", {0, 0}), "Gateway", "Gateway"},
        {Record(EType::BUILDING, "", {0, 0}), "", ""},
    };
    for (const auto& [LO, override, tag] : cases) EXPECT_EQ(Environment::GetObjectTag(LO, override), tag);
    EXPECT_EQ(Environment::GetObjectAddress(EType::OBSTACLE, "Obstacle_SOFT_3"),
              "Assets/_Tolvar/Prefabs/ObjectsOnTheMap/OBSTACLE/Obstacle_SOFT_3.prefab");
    EXPECT_EQ(Environment::GetObjectAddress(EType::CELL_HOLDER, "CellHolder_1x1_2"),
              "Assets/_Tolvar/Prefabs/ObjectsOnTheMap/CELL_HOLDER/CellHolder_1x1_2.prefab");
}

// Seeded generation on 7 x 15 with the default settings: rows 7 to 13 filled, one object each.
TEST_F(EnvironmentLoadingTest, ANewLevelFillsTheRowsFromTheStartRowBelowTheTopRow) {
    const auto loadOnce = [this](std::uint64_t seed) {
        // Clears what an earlier load left behind, so the second call builds the same level from
        // the same starting point; the seed is set afterwards, just before the level is made.
        engine::Application::ResetForTests();
        engine::Random::InitState(seed);
        MakeConfigs({MakeLevel({7, 15}, 7)});
        Environment* env = MakeEnvironment();
        EXPECT_TRUE(LoadAndWait(env, 0));
        return Obstacles(env);
    };
    const auto placed = loadOnce(77);
    // Seven columns by seven rows, 7 to 13; row 14 is the top row and stays empty.
    ASSERT_EQ(placed.size(), 49u);
    const int base[] = {1, 1, 2, 3, 3, 3, 4};
    std::map<std::string, int> kinds;
    for (const auto& [cell, obstacle] : placed) {
        const auto [x, y] = cell;
        ASSERT_GE(y, 7);
        ASSERT_LE(y, 13);
        // Soft names end in their level, so the suffix is cut off to count them as one kind.
        const std::string kind = obstacle.Name.starts_with("Obstacle_SOFT") ? "Obstacle_SOFT" : obstacle.Name;
        ++kinds[kind];
        const bool bRaised = kind == "Obstacle_HARD" || kind == "Obstacle_ELIXIR" || kind == "Obstacle_BOX";
        // Takes back the level that the dice added, leaving the level that the row gave. A hard
        // obstacle of level 3 in row 9 was drawn as 2, which is that row's base.
        const int drawn = obstacle.Lvl - (bRaised ? 1 : 0);
        // The level has index 0, so bases 1 and 2 must match exactly, and bases from 3 up may be
        // off by one.
        if (base[y - 7] < 3) {
            EXPECT_EQ(drawn, base[y - 7]) << obstacle.Name << " at " << x << "," << y;
        } else {
            EXPECT_NEAR(drawn, base[y - 7], 1) << obstacle.Name << " at " << x << "," << y;
        }
        if (kind == "Obstacle_SOFT") {
            EXPECT_EQ(obstacle.Name, "Obstacle_SOFT_" + std::to_string(obstacle.Lvl));
        }
    }
    EXPECT_GT(kinds["Obstacle_SOFT"], 0);
    EXPECT_GT(kinds["Obstacle_EGG"] + kinds["Obstacle_HARD"] + kinds["Obstacle_ELIXIR"] + kinds["Obstacle_BOX"], 0);
    // Compares cells, names and levels together, so a draw that does not depend on the seed would
    // show up here.
    EXPECT_EQ(loadOnce(77), placed);  // the same seed, the same board
}

// With a height of 15 the top row is 14, and generation stops below it, so a start row of 14
// leaves no row to fill.
TEST_F(EnvironmentLoadingTest, AStartRowOnTheTopRowGeneratesNothing) {
    MakeConfigs({MakeLevel({7, 15}, 14), MakeLevel({7, 15}, 13)});
    Environment* env = MakeEnvironment();
    ASSERT_TRUE(LoadAndWait(env, 0));
    EXPECT_TRUE(Obstacles(env).empty());
}

// ---- The new and the saved road ----

TEST_F(EnvironmentLoadingTest, ANewLevelPlacesTheAuthoredObjectsFirstAndHandsEachKindOn) {
    // Generation is switched on from row 5 so that it runs into the mine and the authored
    // obstacle, while the unit, pickup, bomb and cell holder stand in row 3, below the filled
    // part.
    auto level = MakeLevel({7, 15}, 5);
    level->Objects = {
        Record(EType::BUILDING, "Mine", {0, 5}, {2, 2}),
        Record(EType::BUILDING, "Forge", {2, 0}, {3, 2}),  // no template: skipped
        Record(EType::UNIT, "Unit", {3, 3}, {1, 1}, 4),
        Record(EType::PICKUP, "HardPickup", {4, 3}, {1, 1}, 7),
        Record(EType::BOMB, "Bomb", {5, 3}, {1, 1}, 2),
        Record(EType::CELL_HOLDER, "CellHolder_1x1_0", {6, 3}),
        Record(EType::OBSTACLE, "Obstacle_HARD", {6, 6}, {1, 1}, 9),
    };
    // Only kinds without a template of their own are registered here. The cell holder and the hard
    // obstacle are found among the content that MakeEnvironment registers, and Forge is left out
    // on purpose.
    RegisterPlain(EType::BUILDING, "Mine", {2, 2});
    RegisterPlain(EType::UNIT, "Unit", {1, 1}, false);
    RegisterPlain(EType::PICKUP, "HardPickup", {1, 1}, false);
    RegisterPlain(EType::BOMB, "Bomb", {1, 1}, false);
    MakeConfigs({level});
    Environment* env = MakeEnvironment();

    std::vector<std::string> handed;
    // Builds a hook that writes kind, name and level into one shared list, so the order across the
    // different hooks can be checked.
    const auto note = [&handed](const char* what) {
        return [&handed, what](engine::GameObject& go, const FLevelObject& LO) {
            handed.push_back(std::string(what) + ":" + go.name + ":" + std::to_string(LO.Level));
        };
    };
    env->Hooks.OnNewUnit = note("unit");
    env->Hooks.RestorePickup = note("pickup");
    env->Hooks.OnNewBomb = note("bomb");
    env->Hooks.OnNewBuilding = [&handed](Environment& e, engine::GameObject& go, const FLevelObject& LO) {
        handed.push_back("building:" + go.name + ":" + std::to_string(LO.Level));
        go.transform().SetParent(e.BuildingsContainer.Get());
    };
    std::vector<Obstacle*> registered;
    env->Hooks.OnNewObstacle = [&registered](Obstacle& O) { registered.push_back(&O); };
    env->Hooks.GetForgeYPos = [] { return -6.f; };

    const engine::DateTime started = clock->UtcNow();
    ASSERT_TRUE(LoadAndWait(env, 0));
    EXPECT_FALSE(bPairsGiven);
    // The order is that of the authored list. The forge is absent because it was never made, and
    // the cell holder and obstacle do not go through these four hooks.
    EXPECT_EQ(handed, (std::vector<std::string>{"building:Mine:1", "unit:Unit:4", "pickup:HardPickup:7", "bomb:Bomb:2"}));
    EXPECT_EQ(ChildCount(env->BuildingsContainer), 1);
    EXPECT_EQ(ChildCount(env->UnitsContainer), 1);
    EXPECT_EQ(ChildCount(env->PickupsContainer), 1);
    EXPECT_EQ(ChildCount(env->OtherContainer), 1);
    EXPECT_EQ(ChildCount(env->DecorContainer), 1);

    // The authored obstacle first, with its level; generation never covers what stands.
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(registered.front()->gameObject().name, "Obstacle_HARD");
    EXPECT_EQ(registered.front()->Lvl, 9);
    // The obstacle hook ran once for each obstacle under the container, authored and generated
    // alike.
    EXPECT_EQ(static_cast<int>(registered.size()), ChildCount(env->ObstaclesContainer));
    const auto placed = Obstacles(env);
    // Nine rows of seven make 63 cells. The mine at (0, 5) covers (0, 5), (1, 5), (0, 6) and (1,
    // 6) and is no obstacle, which leaves 59.
    EXPECT_EQ(placed.size(), 7u * 9 - 4);  // rows 5 to 13 less the mine's four cells; (6,6) is the authored one
    EXPECT_FALSE(placed.contains({0, 5}));
    EXPECT_FALSE(placed.contains({1, 6}));
    EXPECT_EQ(placed.at({6, 6}).Name, "Obstacle_HARD");
    EXPECT_EQ(env->Grid2D()->GetGridObject(3, 3)->gameObject().name, "Unit");

    // Stamped once the objects are placed, before the ground pass.
    EXPECT_GT(env->LastSaveTime, started);
    EXPECT_LT(env->LastSaveTime, clock->UtcNow());
    EXPECT_EQ(env->LData->GridSize, (Vector2Int{7, 15}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Forge.prefab"), 1);  // the asset system's own line
    // The total equals the forge's single line, so nothing else in the load reported an error.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
    // The camera was set up from the grid's height.
    ASSERT_TRUE(env->CamMovement);
    EXPECT_LT(env->CamMovement->MinMaxY.x, env->CamMovement->MinMaxY.y);
}

// Save and stored definition share index 4, so the objects come from the save's records and
// nothing is generated, although the definition's start row would ask for it. From the definition
// only the cell holder is used.
TEST_F(EnvironmentLoadingTest, ASavedLevelComesBackFromItsRecordsWithTheDefinitionsCellHoldersOnly) {
    RegisterPlain(EType::BUILDING, "LevelGate", {3, 2});
    RegisterPlain(EType::BUILDING, "Mine", {2, 2});
    RegisterPlain(EType::CELL_HOLDER, "CellHolder");
    RegisterPlain(EType::UNIT, "Unit", {1, 1}, false);

    auto stored = MakeLevel({7, 15}, 3);  // generation would fill rows 3 to 13
    stored->Index = 4;
    stored->Objects = {Record(EType::BUILDING, "Mine", {0, 5}, {2, 2}), Record(EType::CELL_HOLDER, "CellHolder", {6, 0})};
    auto save = std::make_shared<Tolvar::FLevelEnvironmentSave>();
    save->Index = 4;
    save->LData = stored;
    // Set well in the past so that a time stamped during this load could not be mistaken for the
    // saved one.
    save->SaveTime = clock->UtcNow().AddSeconds(-500);
    FLevelObject soft = Record(EType::OBSTACLE, "Obstacle_SOFT", {3, 9}, {1, 1}, 25);
    // The obstacle's progress travels as text in the first entry of AdditionalData and is read
    // back as a number.
    soft.AdditionalData = std::vector<std::string>{"0.5"};
    FLevelObject worn = Record(EType::OBSTACLE, "Obstacle_HARD", {4, 9}, {1, 1}, 4);
    worn.AdditionalData = std::vector<std::string>{"7"};  // limited to 1
    save->Objects = {Record(EType::BUILDING, "LevelGate", {2, 12}, {3, 2}), soft, worn, Record(EType::UNIT, "Unit", {1, 1})};
    save->UnitsOnObstacles = {{{1, 1}, {3, 9}}};

    // The level table would give another board: it must not be asked.
    MakeConfigs({MakeLevel({5, 5}), MakeLevel({5, 5}), MakeLevel({5, 5}), MakeLevel({5, 5}), MakeLevel({5, 5})});
    Environment* env = MakeEnvironment();
    ASSERT_TRUE(LoadAndWait(env, 4, save));

    EXPECT_EQ(env->LData, stored);
    EXPECT_EQ(env->Grid2D()->Height(), 15);
    ASSERT_TRUE(bPairsGiven);
    // The event hands out the address of the save's own list, not a copy, so the pointer is good
    // only while the save is alive; here the test still holds it.
    EXPECT_EQ(loadedPairs, &save->UnitsOnObstacles);
    EXPECT_EQ(env->LastSaveTime, save->SaveTime);

    const auto placed = Obstacles(env);
    ASSERT_EQ(placed.size(), 2u);  // nothing generated
    // Only the look is capped at 20; the obstacle keeps its saved level of 25.
    EXPECT_EQ(placed.at({3, 9}), (FPlaced{"Obstacle_SOFT_20", 25}));
    EXPECT_EQ(placed.at({4, 9}), (FPlaced{"Obstacle_HARD", 4}));
    const auto* softObstacle = env->Grid2D()->GetGridObject(3, 9)->GetComponent<Obstacle>();
    EXPECT_FLOAT_EQ(softObstacle->SavedProgressPercent, 0.5f);
    EXPECT_FLOAT_EQ(env->Grid2D()->GetGridObject(4, 9)->GetComponent<Obstacle>()->SavedProgressPercent, 1.f);
    // The definition's mine is not placed again; its cell holder is.
    EXPECT_EQ(env->Grid2D()->GetGridObject(0, 5), nullptr);
    EXPECT_EQ(env->Grid2D()->GetGridObject(6, 0)->gameObject().name, "CellHolder");
    // The gate is anchored at (2, 12) and three cells wide, so (3, 12) is its middle column and
    // shows that its whole footprint was entered in the grid.
    EXPECT_EQ(env->Grid2D()->GetGridObject(3, 12)->gameObject().name, "LevelGate");
    EXPECT_EQ(ChildCount(env->DecorContainer), 1);
}

// The save says index 3 but its stored definition says 2. The definition still supplies the board,
// yet the saved objects are dropped and the level starts as new. The unit at (0, 0) exists only
// among the saved objects, so its absence shows which list was used.
TEST_F(EnvironmentLoadingTest, ASavedMapOfAnotherDefinitionIndexStartsNewFromThatDefinition) {
    RegisterPlain(EType::BUILDING, "LevelGate", {3, 2});
    RegisterPlain(EType::UNIT, "Unit", {1, 1}, false);
    auto stored = MakeLevel({7, 12}, 9);
    stored->Index = 2;
    stored->Objects = {Record(EType::BUILDING, "LevelGate", {2, 10}, {3, 2})};
    auto save = std::make_shared<Tolvar::FLevelEnvironmentSave>();
    save->Index = 3;
    save->LData = stored;
    save->Objects = {Record(EType::BUILDING, "LevelGate", {2, 10}, {3, 2}), Record(EType::UNIT, "Unit", {0, 0})};
    MakeConfigs({MakeLevel({5, 5})});
    Environment* env = MakeEnvironment();
    const engine::DateTime started = clock->UtcNow();
    ASSERT_TRUE(LoadAndWait(env, 3, save));

    EXPECT_FALSE(bPairsGiven);
    EXPECT_EQ(env->LData, stored);
    EXPECT_EQ(env->Grid2D()->GetGridObject(0, 0), nullptr);  // the saved unit is not placed
    // The height is 12, so row 11 is the top row and stays empty. Row 9 is full with 7, and in row
    // 10 the gate covers columns 2 to 4, leaving 4.
    EXPECT_EQ(Obstacles(env).size(), 7u + 4);                 // rows 9 and 10, beside the gate
    // A level that starts new gets a fresh stamp; the save's time is not carried over.
    EXPECT_GT(env->LastSaveTime, started);
}

// The missing forge sits between two mines, so the second mine appears only if loading goes on
// past the gap.
TEST_F(EnvironmentLoadingTest, AMissingTemplateSkipsOneObjectAndTheLevelStillLoads) {
    RegisterPlain(EType::BUILDING, "Mine", {2, 2});
    auto level = MakeLevel({7, 10});
    level->Objects = {Record(EType::BUILDING, "Mine", {0, 0}, {2, 2}), Record(EType::BUILDING, "Forge", {3, 0}, {3, 2}),
                      Record(EType::BUILDING, "Mine", {0, 4}, {2, 2})};
    MakeConfigs({level});
    Environment* env = MakeEnvironment();
    ASSERT_TRUE(LoadAndWait(env, 0));
    EXPECT_EQ(loadedEvents, 1);
    // No building hook is set here, and both mines still end up in the buildings container.
    EXPECT_EQ(ChildCount(env->BuildingsContainer), 2);
    EXPECT_EQ(env->Grid2D()->GetGridObject(3, 0), nullptr);
    // The far corner of the second mine, which starts at (0, 4) and is 2 x 2.
    EXPECT_TRUE(env->Grid2D()->GetGridObject(1, 5));
    // Gives the loader further time, so a second event raised late would be counted.
    Advance(1);
    EXPECT_EQ(loadedEvents, 1);  // raised once
}

TEST_F(EnvironmentLoadingTest, WithoutALevelDefinitionNothingIsBuiltAndTheLevelNeverLoads) {
    MakeConfigs({});
    Environment* env = MakeEnvironment();
    // The event is expected not to come, so a limit of 60 frames ends the wait early instead of
    // running through the default 4000.
    EXPECT_FALSE(LoadAndWait(env, 0, nullptr, 60));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Level Data is null! "), 1);
    EXPECT_EQ(env->Grid2D(), nullptr);
    // The container itself exists, since a missing one would give -1; it has simply received no
    // ground.
    EXPECT_EQ(ChildCount(env->GroundBoundsContainer), 0);
}

TEST_F(EnvironmentLoadingTest, WithoutAHolderTheConfigurationBundleComesFirstUnderTheGameMode) {
    Tolvar::RegisterConfigBundle();
    Environment* env = MakeEnvironment();
    // Confirms that no holder exists before the load, so the one found afterwards was made by it.
    ASSERT_FALSE(Tolvar::Configs::Exist());
    ASSERT_TRUE(LoadAndWait(env, 0));
    ASSERT_TRUE(Tolvar::Configs::Exist());
    EXPECT_EQ(Tolvar::Configs::I().transform().parent(), &gameMode->transform());
    // The first authored level, its buildings not yet made by anyone: skipped, the rest loaded.
    EXPECT_EQ(env->LData, Tolvar::Configs::I().AllLevels->Get(0));
    EXPECT_EQ(env->Grid2D()->Width(), env->LData->GridSize.x);
    EXPECT_FALSE(Obstacles(env).empty());
}

// The pool is made after the environment and before the load. The marks show that each obstacle on
// the grid was taken from the pool row of its own name, then moved under the obstacles container.
TEST_F(EnvironmentLoadingTest, PooledObstaclesComeFromThePoolWithoutWaitingForTheLoader) {
    MakeConfigs({MakeLevel({7, 15}, 7)});
    Environment* env = MakeEnvironment();
    MakePool(Tolvar::Content::ObstaclePoolRows());
    ASSERT_TRUE(LoadAndWait(env, 0));
    const auto placed = Obstacles(env);
    EXPECT_EQ(placed.size(), 49u);
    for (const auto& [cell, obstacle] : placed) {
        const auto* object = env->Grid2D()->GetGridObject(cell.first, cell.second);
        const auto* mark = object->GetComponent<ZarnPlugin::PoolObject>();
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->PoolTag, obstacle.Name);
        EXPECT_EQ(object->transform().parent(), env->ObstaclesContainer.Get());
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// Left to the game: an object whose record named a bad cell, or whose footprint the grid
// refused, stayed in the scene, drawn where it was made but seen by no query.
TEST_F(EnvironmentLoadingTest, AnObjectThatCannotBePlacedIsDisposedOf) {
    // The egg's cell (9, 9) lies outside the 7 columns. The box's cell (6, 0) is valid, but its 2
    // x 2 footprint would need column 7. The elixir fits and serves as the control.
    auto level = MakeLevel({7, 10});
    level->Objects = {Record(EType::OBSTACLE, "Obstacle_EGG", {9, 9}), Record(EType::OBSTACLE, "Obstacle_BOX", {6, 0}, {2, 2}),
                      Record(EType::OBSTACLE, "Obstacle_ELIXIR", {3, 3})};
    MakeConfigs({level});
    Environment* env = MakeEnvironment();
    auto rows = Tolvar::Content::ObstaclePoolRows();
    // Leaves only the box pooled, so the two failing objects take different ways out: the egg was
    // made from its prefab and is destroyed, and the box is returned.
    std::erase_if(rows, [](const ZarnPlugin::Pool& row) { return row.Tag != "Obstacle_BOX"; });
    MakePool(rows);
    ASSERT_TRUE(LoadAndWait(env, 0));
    Frame();  // destroyed objects are freed at the end of a frame

    EXPECT_EQ(log->Count(engine::LogLevel::Info, "Wrong position for Obstacle_EGG"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable place obj on the grid!"), 1);
    // Only the placed one is left showing; the pooled one went back to its pool.
    std::vector<std::string> shown;
    for (const Obstacle* O : engine::FindObjectsOfType<Obstacle>()) shown.push_back(O->gameObject().name);
    // Compares the whole list, so a leftover egg or box would show as an extra name.
    EXPECT_EQ(shown, (std::vector<std::string>{"Obstacle_ELIXIR"}));
    EXPECT_EQ(ChildCount(env->ObstaclesContainer), 1);
}

// ---- Cleared obstacles ----

TEST_F(EnvironmentLoadingTest, AClearedObstacleIsGoneForEveryQueryAtOnceItsRewardTakesItsCellAndItsGroundTurnsNeutral) {
    // Follows one obstacle from explosion to reward. The controller raises its remove event, to
    // which the environment is connected through the hooks, and then passes the reward back to the
    // environment to be placed on the freed cell.
    MakeConfigs({MakeLevel({7, 10}, 7)});
    Environment* env = MakeEnvironment();
    UseTestKinds(env);
    // Soft obstacles drop "BigNumPickup": a stand-in pickup here.
    auto rows = Tolvar::Content::ObstaclePoolRows();
    ZarnPlugin::Pool rewards;
    rewards.Tag = "BigNumPickup";
    rewards.Size = 2;
    rewards.Prefabs = {engine::Prefab("BigNumPickup", [](engine::GameObject& root) {
        root.name = "BigNumPickup";
        root.AddComponent<ZarnPlugin::PoolObject>();
        root.AddComponent<GridObject>();
        root.AddComponent<envtest::TestPickup>();
    })};
    rows.push_back(rewards);
    MakePool(rows);
    auto* controller = gameMode->AddComponent<Tolvar::ObstacleController>();
    // The controller does not place the reward itself; this callback gives that step to the
    // environment, which owns the grid.
    controller->PlaceRewardPickup = [env](engine::GameObject& reward, Obstacle& from) {
        return env->PlaceRewardPickup(reward, from);
    };
    std::vector<const Obstacle*> rewardedFrom;
    env->Hooks.OnRewardPickupPlaced = [&rewardedFrom](engine::GameObject&, Obstacle& from) { rewardedFrom.push_back(&from); };
    // Must be set before the load, since obstacles are handed over while they are being placed.
    env->Hooks.OnNewObstacle = [controller](Obstacle& O) { controller->OnNewObstacle(&O); };
    env->Hooks.ObstacleRemoveEvent = &controller->EventOnObstacleRemove;
    env->Hooks.ObstacleRemoveEventOwner = controller;
    ASSERT_TRUE(LoadAndWait(env, 0));
    controller->BeginPlay();
    Frame();  // the ground blocks started by the last obstacles arrive

    const Vector2Int cell{3, 7};
    Obstacle* cleared = env->Grid2D()->GetGridObject(cell)->GetComponent<Obstacle>();
    ASSERT_TRUE(cleared);
    const auto* ground = gameMode->transform().Find("Environment/GroundBounds/GroundBlock_3,7");
    ASSERT_TRUE(ground);
    const auto* groundLook = ground->GetComponent<engine::SpriteRenderer>();
    // A copy, not a reference, so the later comparison is with the colour from before the
    // explosion.
    const engine::Color enemy = groundLook->color;

    // Starts as true so that a handler which never ran would fail the test as well.
    bool bSeenDuringRemoval = true;
    controller->EventOnObstacleRemove.Add([&](Obstacle*) {
        bSeenDuringRemoval = env->GetNearestObstacle(Centre(env, cell), 0) != nullptr;
    });
    int removals = 0;
    controller->EventOnObstacleRemove.Add([&removals](Obstacle*) { ++removals; });
    // The amount is far above what the obstacle can take, so one hit clears it whatever its level.
    cleared->Explode(1000000);
    Frame();
    ASSERT_EQ(removals, 1);
    EXPECT_FALSE(bSeenDuringRemoval);
    EXPECT_EQ(env->GetNearestObstacle(Centre(env, cell), 0), nullptr);
    // Asks through a second kind of query with range 0, meaning this cell alone; the reward that
    // stands there now must not count as an obstacle.
    EXPECT_EQ(env->GetObjectsWithComponentInRange<Obstacle>(cell, 0)->size(), 0u);
    // The reward holds the cell now, in the pickups container.
    const GridObject* reward = env->Grid2D()->GetGridObject(cell);
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->GetComponent<envtest::TestPickup>());
    EXPECT_EQ(reward->transform().parent(), env->PickupsContainer.Get());
    // Compares addresses only, because the cleared obstacle has already been disposed of and
    // should not be read any more.
    EXPECT_EQ(rewardedFrom, (std::vector<const Obstacle*>{cleared}));
    EXPECT_NE(groundLook->color, enemy);  // neutral now
    // Its neighbours are still there.
    EXPECT_TRUE(env->GetNearestObstacle(Centre(env, {2, 7}), 0));
}

}  // namespace
