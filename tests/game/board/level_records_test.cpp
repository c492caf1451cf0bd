/*
 * Checks how level definitions and saved maps are written to JSON, read back, copied and judged
 * before use. MakeLevel and MakeSave build a valid baseline; the validity tests spoil one detail
 * of it at a time and expect a refusal. IsValid has two kinds of refusal: an incomplete map is
 * turned down silently, an altered one with exactly one logged error. The last test takes a
 * changed text through the preference store to show that reading accepts it and IsValid is what
 * stops it.
 */
#include "game/board/level_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "framework/json/json.h"
#include "framework/persistence/persistence.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::FLevelEnvironment;
using Tolvar::FLevelEnvironmentSave;
using Tolvar::GridObject;
using ZarnPlugin::FromJson;
using ZarnPlugin::Item;
using ZarnPlugin::ToJson;
using FLevelObject = FLevelEnvironment::FLevelObject;
using Texts = std::vector<std::string>;

// Additional data left out stays absent, which is not the same as passing an empty list. The 1 x 1
// size matters to the validity tests, which compare footprints.
FLevelObject MakeObject(std::string uid, GridObject::EType type, engine::Vector2Int cell,
                        std::optional<Texts> data = std::nullopt) {
    FLevelObject object;
    object.UID = std::move(uid);
    object.Type = type;
    object.Index = -1;
    object.Level = 3;
    object.Size = {1, 1};
    object.GridPosition = cell;
    object.AdditionalData = std::move(data);
    return object;
}

// Every member differs from its default, so one that is lost in writing, reading or copying shows
// up in the JSON comparison. The four chances differ from each other to reveal a mix-up. The
// objects cover a filled list, an absent one and an empty one.
FLevelEnvironment MakeLevel() {
    FLevelEnvironment level;
    level.Index = 4;
    level.GridSize = {7, 20};
    level.GridCellSize = 1.25f;
    level.Objects = {MakeObject("Mine", GridObject::EType::BUILDING, {0, 5}, Texts{"LOCKED", "False", "COMMON,2"}),
                     MakeObject("LevelGate", GridObject::EType::BUILDING, {2, 18}),
                     MakeObject("Obstacle_SOFT", GridObject::EType::OBSTACLE, {3, 9}, Texts{})};
    level.ObstacleBaseLevel = 2;
    level.ObstacleDiffStep = 0.35f;
    level.ObstacleStartY = 5;
    level.EggObstacleChance = 11;
    level.HardObstacleChange = 12;
    level.ElixirObstalceChange = 13;
    level.BoxObstacleChange = 14;
    level.InitialItems = std::make_shared<std::vector<Item>>(std::vector<Item>{Item("Resource", "HARD", 5)});
    level.InitialSoftAmount = "123456789012345678901234567890";
    level.CompletionReward = {Item("LootBox", "RARE", 1)};
    return level;
}

// Valid as it stands. Tests rely on the order of Objects: the unit at (1,2) is index 0 and the
// level gate at (2,18) is index 1.
std::shared_ptr<FLevelEnvironmentSave> MakeSave() {
    auto save = std::make_shared<FLevelEnvironmentSave>();
    save->LData = std::make_shared<FLevelEnvironment>(MakeLevel());
    save->Index = save->LData->Index;
    save->GridSize = save->LData->GridSize;
    save->Objects = {MakeObject("Unit", GridObject::EType::UNIT, {1, 2}),
                     MakeObject("LevelGate", GridObject::EType::BUILDING, {2, 18}, Texts{"LOCKED", "False", ""})};
    save->UnitsOnObstacles = {{{1, 2}, {1, 3}}};
    save->SaveTime = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 5, engine::DateTimeKind::Utc);
    return save;
}

template <class T>
T RoundTrip(const T& record) {
    // Starts from defaults, so a member the reader skips keeps its default and differs from the
    // original. A failed read is reported without stopping, as gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    T back{};
    std::string error;
    EXPECT_TRUE(FromJson(ToJson(record), back, &error)) << error;
    return back;
}

// Compares the text letter for letter, because member names are part of the stored format: after a
// rename, older text would no longer fill that member. Enums are written as numbers, and absent
// lists and pointers as null.
TEST(LevelRecordsJson, WritesTheStoredMemberNamesInOrder) {
    FLevelObject mine = MakeObject("Mine", GridObject::EType::BUILDING, {0, 5}, Texts{"LOCKED", "True", ""});
    mine.Index = 2;
    mine.Size = {2, 2};
    EXPECT_EQ(ToJson(mine),
              R"({"UID":"Mine","Type":4,"Index":2,"Level":3,"Size":{"x":2,"y":2},"GridPosition":{"x":0,"y":5},)"
              R"("AdditionalData":["LOCKED","True",""]})");
    EXPECT_EQ(ToJson(FLevelEnvironment{}),
              R"({"Index":0,"GridSize":{"x":0,"y":0},"GridCellSize":0.0,"Objects":[],"ObstacleBaseLevel":1,)"
              R"("ObstacleDiffStep":0.5,"ObstacleStartY":7,"EggObstacleChance":10,"HardObstacleChange":10,)"
              R"("ElixirObstalceChange":10,"BoxObstacleChange":10,"InitialItems":null,"InitialSoftAmount":"",)"
              R"("CompletionReward":[]})");
    EXPECT_EQ(ToJson(FLevelEnvironmentSave{}),
              R"({"Index":0,"GridSize":{"x":0,"y":0},"UnitsOnObstacles":[],"Objects":[],)"
              R"("SaveTime":"0001-01-01T00:00:00","LData":null})");
}

TEST(LevelRecordsJson, EveryRecordReadsBackAsWritten) {
    const FLevelEnvironment level = MakeLevel();
    const FLevelEnvironment levelBack = RoundTrip(level);
    EXPECT_EQ(ToJson(levelBack), ToJson(level));
    ASSERT_EQ(levelBack.Objects.size(), 3u);
    // Checked apart from the JSON comparison, which would also pass if writing turned both absent
    // and empty lists into the same text.
    EXPECT_FALSE(levelBack.Objects[1].AdditionalData.has_value()) << "absent stays absent";
    ASSERT_TRUE(levelBack.Objects[2].AdditionalData.has_value()) << "an empty list stays a list";
    EXPECT_TRUE(levelBack.Objects[2].AdditionalData->empty());
    EXPECT_EQ(levelBack.GridCellSize, 1.25f);
    EXPECT_EQ(levelBack.ObstacleDiffStep, 0.35f);

    const auto save = MakeSave();
    const FLevelEnvironmentSave saveBack = RoundTrip(*save);
    EXPECT_EQ(ToJson(saveBack), ToJson(*save));
    EXPECT_EQ(saveBack.SaveTime, save->SaveTime);
    // Compared separately so that a time which came back with the same value but lost its UTC mark
    // would still fail.
    EXPECT_EQ(saveBack.SaveTime.Kind(), engine::DateTimeKind::Utc);
    ASSERT_EQ(saveBack.UnitsOnObstacles.size(), 1u);
    EXPECT_EQ(saveBack.UnitsOnObstacles[0].UnitCell, engine::Vector2Int(1, 2));
    EXPECT_EQ(saveBack.UnitsOnObstacles[0].ObstacleCell, engine::Vector2Int(1, 3));
    ASSERT_TRUE(saveBack.LData);
    EXPECT_EQ(saveBack.LData->InitialSoftAmount, "123456789012345678901234567890");
}

// Members missing from the text keep the values the record was constructed with. A null list reads
// as an empty one, while null InitialItems and null AdditionalData stay absent.
TEST(LevelRecordsJson, MissingMembersKeepTheDocumentedDefaults) {
    FLevelEnvironment level;
    ASSERT_TRUE(FromJson(R"({"GridSize":{"x":7,"y":12},"Objects":null,"InitialItems":null})", level));
    EXPECT_EQ(level.GridSize, engine::Vector2Int(7, 12));
    EXPECT_EQ(level.ObstacleBaseLevel, 1);
    EXPECT_EQ(level.ObstacleDiffStep, 0.5f);
    EXPECT_EQ(level.ObstacleStartY, 7);
    EXPECT_EQ(level.EggObstacleChance, 10);
    EXPECT_EQ(level.BoxObstacleChange, 10);
    EXPECT_TRUE(level.Objects.empty());
    EXPECT_FALSE(level.InitialItems);

    FLevelObject object;
    ASSERT_TRUE(FromJson(R"({"UID":"Unit","Type":1,"AdditionalData":null})", object));
    EXPECT_FALSE(object.AdditionalData.has_value());
}

// The objects, their texts and the reward are deep copies, so changing them leaves the original's
// JSON as it was. InitialItems is a shared pointer to one list, so an item added through the copy
// appears in the original.
TEST(LevelRecordsCopy, SharesInitialItemsAndCopiesEverythingElse) {
    const FLevelEnvironment original = MakeLevel();
    const std::string before = ToJson(original);

    FLevelEnvironment copy(&original);
    EXPECT_EQ(ToJson(copy), before);
    EXPECT_EQ(copy.InitialItems, original.InitialItems) << "one list for the definition and its copies";

    copy.Objects[0].AdditionalData->at(2) = "UNCOMMON,7";
    copy.Objects[0].Level = 99;
    copy.Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {0, 9}));
    copy.CompletionReward[0].Amount = 50;
    copy.CompletionReward.push_back(Item("Resource", "HARD", 10));
    EXPECT_EQ(ToJson(original), before) << "objects, their texts and the reward are the copy's own";

    copy.InitialItems->push_back(Item("Resource", "ELIXIR", 3));
    // One item from MakeLevel plus the one added through the copy.
    EXPECT_EQ(original.InitialItems->size(), 2u);

    // The cast selects the constructor that takes a pointer; given null, it yields a default
    // record.
    const FLevelEnvironment fromNothing(static_cast<const FLevelEnvironment*>(nullptr));
    EXPECT_EQ(ToJson(fromNothing), ToJson(FLevelEnvironment{}));
}

// The copy must keep three cases apart: no list, an empty list and a filled one. Changing the
// copied text to "0.9" leaves the source at "0.4", so the list is not shared.
TEST(LevelRecordsCopy, ObjectKeepsAbsentAdditionalDataAbsent) {
    const FLevelObject without = MakeObject("Unit", GridObject::EType::UNIT, {1, 1});
    EXPECT_FALSE(FLevelObject(&without).AdditionalData.has_value());

    const FLevelObject withEmpty = MakeObject("Bomb", GridObject::EType::BOMB, {1, 1}, Texts{});
    const FLevelObject emptyCopy(&withEmpty);
    ASSERT_TRUE(emptyCopy.AdditionalData.has_value());
    EXPECT_TRUE(emptyCopy.AdditionalData->empty());

    const FLevelObject withData = MakeObject("Obstacle_HARD", GridObject::EType::OBSTACLE, {4, 8}, Texts{"0.4"});
    FLevelObject dataCopy(&withData);
    dataCopy.AdditionalData->front() = "0.9";
    EXPECT_EQ(withData.AdditionalData->front(), "0.4");
    EXPECT_EQ(ToJson(FLevelObject(&withData)), ToJson(withData));

    EXPECT_EQ(ToJson(FLevelObject(static_cast<const FLevelObject*>(nullptr))), ToJson(FLevelObject{}));
}

class SavedMapValidity : public testsupport::EngineTest {};

// Each case leaves out something a level cannot be resumed without. These refusals log no error,
// unlike those for altered maps. The gate is found by its exact id, so "levelgate" counts as
// missing.
TEST_F(SavedMapValidity, NeedsDefinitionObjectsAndALevelGate) {
    const std::pair<const char*, std::function<void(std::shared_ptr<FLevelEnvironmentSave>&)>> invalid[] = {
        {"no record", [](auto& save) { save.reset(); }},
        {"no definition", [](auto& save) { save->LData.reset(); }},
        {"no objects", [](auto& save) { save->Objects.clear(); }},
        {"no level gate", [](auto& save) { save->Objects.erase(save->Objects.begin() + 1); }},
        {"level gate in other case", [](auto& save) { save->Objects[1].UID = "levelgate"; }},
    };
    for (const auto& [name, spoil] : invalid) {
        auto save = MakeSave();
        spoil(save);
        EXPECT_FALSE(Tolvar::IsValid(save)) << name;
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << "an incomplete map is not news: the level starts anew";
    EXPECT_TRUE(Tolvar::IsValid(MakeSave()));
    EXPECT_FALSE(Tolvar::IsValid(static_cast<const FLevelEnvironmentSave*>(nullptr)));
}

TEST_F(SavedMapValidity, EveryBoardObjectIdIsAccepted) {
    auto save = MakeSave();
    int row = 0;  // each on a cell of its own in the first two columns
    // The first ten calls go up column 4 and the rest up column 5, so the 17 ids end at (5,6).
    // Distinct cells are needed because overlapping footprints would make the map invalid.
    const auto nextCell = [&row] {
        const engine::Vector2Int cell{row / 10 == 0 ? 4 : 5, row % 10};
        ++row;
        return cell;
    };
    for (const char* uid : {"Unit", "Bomb", "Obstacle_SOFT", "Obstacle_EGG", "Obstacle_HARD", "Obstacle_ELIXIR",
                            "Obstacle_BOX", "Forge", "Mine", "Gateway", "CellHolder", "UnitPickup", "BigNumPickup",
                            "HardPickup", "ElixirPickup", "LootBoxPickup", "GiftPickup"})
        save->Objects.push_back(MakeObject(uid, GridObject::EType::PICKUP, nextCell()));
    // Types 0 to 7 are the accepted range; the altered maps try -1 and 99. Column 6 is still free,
    // so these units overlap nothing.
    for (int type = 0; type <= 7; ++type)
        save->Objects.push_back(MakeObject("Unit", static_cast<GridObject::EType>(type), {6, type}));
    EXPECT_TRUE(Tolvar::IsValid(save));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// Each case changes a fresh valid save and must be refused with exactly one error. Ids and types
// are checked in the saved objects and in the definition's objects alike. The grid limit lies
// between 64 x 1024 and 64 x 1025 cells, and the cell size must be finite and above zero.
TEST_F(SavedMapValidity, TamperedMapIsRefusedWithOneError) {
    const std::pair<const char*, std::function<void(FLevelEnvironmentSave&)>> tampered[] = {
        {"path as UID", [](auto& save) { save.Objects[0].UID = "../../etc/passwd"; }},
        {"empty UID", [](auto& save) { save.Objects[0].UID.clear(); }},
        {"numbered soft obstacle id", [](auto& save) { save.Objects[0].UID = "Obstacle_SOFT_3"; }},
        {"UID in the definition", [](auto& save) { save.LData->Objects[2].UID = "/dev/zero"; }},
        {"Type 99", [](auto& save) { save.Objects[0].Type = static_cast<GridObject::EType>(99); }},
        {"Type -1", [](auto& save) { save.Objects[0].Type = static_cast<GridObject::EType>(-1); }},
        {"Type 99 in the definition",
         [](auto& save) { save.LData->Objects[0].Type = static_cast<GridObject::EType>(99); }},
        {"grid 10^6 x 10^6", [](auto& save) { save.LData->GridSize = {1'000'000, 1'000'000}; }},
        {"grid just too big", [](auto& save) { save.LData->GridSize = {64, 1025}; }},
        {"grid without columns", [](auto& save) { save.LData->GridSize = {0, 20}; }},
        {"grid with negative rows", [](auto& save) { save.LData->GridSize = {7, -20}; }},
        {"cell size 0", [](auto& save) { save.LData->GridCellSize = 0; }},
        {"negative cell size", [](auto& save) { save.LData->GridCellSize = -1; }},
        {"NaN cell size", [](auto& save) { save.LData->GridCellSize = std::numeric_limits<float>::quiet_NaN(); }},
        {"infinite cell size", [](auto& save) { save.LData->GridCellSize = std::numeric_limits<float>::infinity(); }},
        // Footprints the loader would write over one another.
        {"two units on one cell",
         [](auto& save) { save.Objects.push_back(MakeObject("Unit", GridObject::EType::UNIT, {1, 2})); }},
        {"a 2 x 2 mine over the unit",
         [](auto& save) {
             // From (0,1) the 2 x 2 size reaches (1,2), where the unit stands.
             save.Objects.push_back(MakeObject("Mine", GridObject::EType::BUILDING, {0, 1}));
             save.Objects.back().Size = {2, 2};
         }},
        {"the level gate's row over a bomb",
         [](auto& save) {
             // Three columns from x = 2 cover 2 to 4, so the gate's row meets the bomb at (4,18).
             save.Objects[1].Size = {3, 1};
             save.Objects.push_back(MakeObject("Bomb", GridObject::EType::BOMB, {4, 18}));
         }},
        {"a footprint past the 32-bit range",
         [](auto& save) {
             // The footprint starts at (-5,-5) and takes in the unit's cell. It spans about 4.6 *
             // 10^18 cells, so the overlap has to be found by comparing ranges, not by marking
             // cells.
             save.Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {-5, -5}));
             save.Objects.back().Size = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
         }},
        {"a forge over a gateway not yet passed",
         [](auto& save) {
             // The gateway fills row 9 from x 0 to 6 and the forge x 2 to 4 of rows 9 and 10. A
             // forge may share that row only when the gateway's first text is READY_TO_CLAIM;
             // UNLOCKED is not enough.
             save.Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {0, 9}, Texts{"UNLOCKED"}));
             save.Objects.back().Size = {7, 1};
             save.Objects.push_back(MakeObject("Forge", GridObject::EType::BUILDING, {2, 9}));
             save.Objects.back().Size = {3, 2};
         }},
        {"a unit on the forge standing over a passed gateway",
         [](auto& save) {
             // Forge and passed gateway may overlap, but the exception covers that pair alone: the
             // unit at (3,9) is still refused.
             save.Objects.push_back(MakeObject("Forge", GridObject::EType::BUILDING, {2, 9}));
             save.Objects.back().Size = {3, 2};
             save.Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {0, 9}, Texts{"READY_TO_CLAIM"}));
             save.Objects.back().Size = {7, 1};
             save.Objects.push_back(MakeObject("Unit", GridObject::EType::UNIT, {3, 9}));
         }},
        {"size 0 x 1", [](auto& save) { save.Objects[0].Size = {0, 1}; }},
        {"size 1 x -1", [](auto& save) { save.Objects[0].Size = {1, -1}; }},
        {"the smallest size", [](auto& save) { save.Objects[1].Size = {std::numeric_limits<int>::min(), 1}; }},
    };
    for (const auto& [name, spoil] : tampered) {
        // The log is shared by all cases, so it is emptied for the count of one to belong to this
        // case.
        log->Clear();
        auto save = MakeSave();
        spoil(*save);
        EXPECT_FALSE(Tolvar::IsValid(save)) << name;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1) << name;
    }

    // Exactly at the limit, 65536 cells; one more row of 64 was refused above.
    auto largest = MakeSave();
    largest->LData->GridSize = {64, 1024};
    EXPECT_TRUE(Tolvar::IsValid(largest)) << "64 x 1024 cells is still a grid we build";

    // Footprints side by side, or reaching past the board's edge, share no cell; a passed
    // gateway's row is where the forge moved to, whichever of the two comes first.
    auto touching = MakeSave();
    touching->Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {0, 9}, Texts{"READY_TO_CLAIM"}));
    touching->Objects.back().Size = {7, 1};
    touching->Objects.push_back(MakeObject("Forge", GridObject::EType::BUILDING, {2, 9}));
    touching->Objects.back().Size = {3, 2};
    touching->Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {0, 12}, Texts{"READY_TO_CLAIM"}));
    touching->Objects.back().Size = {4, 1};
    // Put at the front so that this forge comes before its gateway at (0,12), while the one at
    // (2,9) comes after its own. Both orders must pass.
    touching->Objects.insert(touching->Objects.begin(), MakeObject("Forge", GridObject::EType::BUILDING, {0, 12}));
    touching->Objects.front().Size = {2, 2};
    // Covers x 2 to 3 and y 2 to 4, which fits exactly between the unit at (1,2) and the one added
    // at (4,2).
    touching->Objects.push_back(MakeObject("Mine", GridObject::EType::BUILDING, {2, 2}));
    touching->Objects.back().Size = {2, 3};
    touching->Objects.push_back(MakeObject("Unit", GridObject::EType::UNIT, {4, 2}));
    // Starts right beside the forge that ends at x = 4 in row 10, and runs to x = 9 on a board of
    // 7 columns. Reaching past the edge is no reason to refuse.
    touching->Objects.push_back(MakeObject("Gateway", GridObject::EType::BUILDING, {5, 10}));
    touching->Objects.back().Size = {5, 1};
    log->Clear();
    EXPECT_TRUE(Tolvar::IsValid(touching));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(SavedMapValidity, TamperedStoredTextIsReadAndRefused) {
    // The whole road from the preference store, as the game mode takes it.
    std::string json = ToJson(*MakeSave());
    // Changes the first match only, and fails if the text is not there, so a change in the written
    // format cannot turn the test into a check of an unaltered map.
    const auto replace = [&json](const std::string& from, const std::string& to) {
        const auto at = json.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        json.replace(at, from.size(), to);
    };
    replace(R"("UID":"Unit","Type":1)", R"("UID":"../../etc/passwd","Type":99)");
    // The save also has a GridSize of its own, earlier in the text. Including GridCellSize in the
    // search makes it match the definition's grid, which is the one IsValid judges.
    replace(R"("GridSize":{"x":7,"y":20},"GridCellSize":1.25)",
            R"("GridSize":{"x":1000000,"y":1000000},"GridCellSize":0)");
    ZarnPlugin::Persistence::SaveScrambledText("FSaveMap", json);

    // Reading restores the altered values as they are; it does not judge them.
    const auto stored = ZarnPlugin::Persistence::GetEncrypted<std::shared_ptr<FLevelEnvironmentSave>>("FSaveMap");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Objects[0].UID, "../../etc/passwd");
    EXPECT_FALSE(Tolvar::IsValid(stored));
    // Id, type, grid size and cell size are all wrong here, yet the map still gives one error, not
    // one for each.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

}  // namespace
