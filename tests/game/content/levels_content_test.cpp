// The authored level table: every level and every prototype is a board the game can load.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "framework/json/json.h"
#include "game/board/level_record_texts.h"
#include "game/board/level_records.h"
#include "game/core/all_levels_so.h"

namespace {

using Tolvar::AllLevelsSO;
using Tolvar::FLevelEnvironment;
using Tolvar::GridObject;
using FLevelObject = FLevelEnvironment::FLevelObject;

// The sum is 168, each unit costing four times the one before it.
constexpr int FirstThreeUnitsPrice = 8 + 32 + 128;

// Reads the table from the source tree and runs OnLoaded before handing it out. A failed load is
// reported but does not stop here; the callers' checks on the number of levels then end the test.
AllLevelsSO LoadLevels() {
    AllLevelsSO so;
    std::string error;
    const auto path = std::filesystem::path(TOLVAR_SOURCE_DIR) / "data/config/levels.json";
    EXPECT_TRUE(ZarnPlugin::LoadJsonFile(path, so, &error)) << error;
    so.OnLoaded();
    return so;
}

// Both the UID and the type must match, so an object that has the right UID but is not a building
// is not counted.
int CountBuildings(const FLevelEnvironment& level, const std::string& uid) {
    int count = 0;
    for (const FLevelObject& object : level.Objects)
        if (object.UID == uid && object.Type == GridObject::EType::BUILDING) ++count;
    return count;
}

// Holds one level to the rules shared by authored and generated boards. A failed ASSERT leaves
// only this function, so the calling loop still goes on to the next level.
void ExpectPlayable(const FLevelEnvironment& level) {
    EXPECT_EQ(CountBuildings(level, "LevelGate"), 1);
    EXPECT_EQ(CountBuildings(level, "Forge"), 1);
    const int mines = CountBuildings(level, "Mine");
    EXPECT_GE(mines, 2);
    EXPECT_LE(mines, 6);
    EXPECT_GT(level.GridSize.x, 0);
    EXPECT_GT(level.GridCellSize, 0.f);
    // On a grid 10 rows high the start row may be 8 at most, since 8 < 9 holds and 9 < 9 does not.
    EXPECT_LT(level.ObstacleStartY, level.GridSize.y - 1) << "some row must get obstacles";

    // Mines 1..6 each have their own look and configuration.
    std::set<int> mineIndexes;
    // Maps each occupied cell to the UID of the object that claimed it first.
    std::map<std::pair<int, int>, std::string> taken;
    for (const FLevelObject& object : level.Objects) {
        SCOPED_TRACE(object.UID + " at " + std::to_string(object.GridPosition.x) + "," +
                     std::to_string(object.GridPosition.y));
        EXPECT_TRUE(Tolvar::IsBoardObjectUID(object.UID));
        if (object.Type == GridObject::EType::BUILDING) {
            // Buildings start in the state and automation their record names.
            ASSERT_TRUE(object.AdditionalData.has_value());
            // Entries 0 and 1 are read just below, so a shorter list has to stop the check here.
            ASSERT_GE(object.AdditionalData->size(), 2u);
            EXPECT_TRUE(Tolvar::ParseBuildingStateText(object.AdditionalData->at(0)).has_value());
            EXPECT_TRUE(Tolvar::ParseBoolText(object.AdditionalData->at(1)).has_value());
        }
        if (object.UID == "Mine") {
            EXPECT_GE(object.Index, 1);
            EXPECT_LE(object.Index, 6);
            EXPECT_TRUE(mineIndexes.insert(object.Index).second) << "mine index " << object.Index << " twice";
        }

        EXPECT_GT(object.Size.x, 0);
        EXPECT_GT(object.Size.y, 0);
        EXPECT_GE(object.GridPosition.x, 0);
        EXPECT_GE(object.GridPosition.y, 0);
        // The far edge may touch the border but not cross it: on a grid 7 wide, an object 2 wide
        // may start at x = 5, as 5 + 2 = 7, but not at 6.
        EXPECT_LE(object.GridPosition.x + object.Size.x, level.GridSize.x);
        EXPECT_LE(object.GridPosition.y + object.Size.y, level.GridSize.y);
        for (int x = 0; x < object.Size.x; ++x)
            for (int y = 0; y < object.Size.y; ++y) {
                // Emplace leaves an existing entry alone, so on a clash the message names the
                // earlier object, while the trace above names the one being placed.
                const auto [at, fresh] = taken.emplace(
                    std::pair{object.GridPosition.x + x, object.GridPosition.y + y}, object.UID);
                EXPECT_TRUE(fresh) << "overlaps " << at->second;
            }
    }

    // The amount is stored as text and must parse before it is dereferenced. Exactly 168 is
    // enough.
    const auto soft = Tolvar::ParseBigIntegerText(level.InitialSoftAmount);
    ASSERT_TRUE(soft.has_value()) << level.InitialSoftAmount;
    EXPECT_GE(*soft, FirstThreeUnitsPrice) << "the first three units must be affordable";

    bool lootBox = false;
    for (const ZarnPlugin::Item& item : level.CompletionReward) {
        EXPECT_GT(item.Amount, 0);
        if (item.Type == "LootBox") lootBox = true;
    }
    EXPECT_TRUE(lootBox) << "every level ends with a loot box";

    // A map saved on this level must be accepted back.
    Tolvar::FLevelEnvironmentSave save;
    // The save carries its own copy of the level along with the untouched object list, as if
    // nothing had moved since the level began.
    save.LData = std::make_shared<FLevelEnvironment>(level);
    save.Objects = level.Objects;
    EXPECT_TRUE(Tolvar::IsValid(&save));
}

TEST(LevelsContent, EveryAuthoredLevelIsPlayable) {
    const AllLevelsSO so = LoadLevels();
    ASSERT_GE(so.Levels.size(), 8u);
    for (std::size_t i = 0; i < so.Levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        ASSERT_TRUE(so.Levels[i]);
        // A level's stored index must equal its place in the table, counted from 0.
        EXPECT_EQ(so.Levels[i]->Index, static_cast<int>(i));
        ExpectPlayable(*so.Levels[i]);
    }
}

TEST(LevelsContent, EveryGeneratedLevelIsPlayable) {
    const AllLevelsSO so = LoadLevels();
    ASSERT_GE(so.ProcGeneratedLevels.size(), 2u);
    // A fixed seed makes the random sequence repeat, so a failing board can be produced again by
    // running this test.
    engine::Random::InitState(5);
    for (std::size_t p = 0; p < so.ProcGeneratedLevels.size(); ++p) {
        ASSERT_TRUE(so.ProcGeneratedLevels[p]);
        // Authored levels use the indexes 0 to size - 1, so size is the first index past them. The
        // larger ones check that boards stay playable far into the game.
        for (int index : {static_cast<int>(so.Levels.size()), 20, 100, 1000}) {
            SCOPED_TRACE("prototype " + std::to_string(p) + " at level " + std::to_string(index));
            const auto level = so.GenerateLevel(so.ProcGeneratedLevels[p].get(), index);
            ASSERT_TRUE(level);
            ExpectPlayable(*level);
        }
    }
}

}  // namespace
