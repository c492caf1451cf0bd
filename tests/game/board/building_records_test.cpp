/*
 * Buildings are turned into saved level records and read back into newly made templates, mostly by
 * way of JSON text as a real save would be. A template starts with values unlike the saved ones,
 * so a field that matches afterwards must have come from the record. The tests cover the full
 * round trip, the optional progress entry of a covering obstacle, entries that cannot be read, and
 * a restored mine that goes on to run under the controller. Restoring has to come before the
 * controller is told of the building.
 */
#include "game/board/building_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/json/json.h"
#include "game/board/building_fixture.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "support/math_print.h"

namespace {

using buildingtest::ForgeWidget;
using buildingtest::GatewayWidget;
using buildingtest::LevelGateWidget;
using buildingtest::MineWidget;
using engine::Vector2Int;
using Tolvar::Building;
using Tolvar::FLevelEnvironment;
using Tolvar::RestoreBuilding;
using EState = Building::EState;
using Strings = std::vector<std::string>;

enum class Kind { Forge, Mine, Gateway, LevelGate };

// Templates are made unregistered, so the controller does not act on them before or during a
// restore.
class BuildingRecordsTest : public buildingtest::BuildingTest {
protected:
    // A fresh template of the kind, as the loader gets it: covered unless it is a forge.
    Building* MakeTemplate(Kind kind, const std::string& name = "Template") {
        // Index -1 stands in every template, so an index that arrives from a record is easy to
        // see. The covered kinds start LOCKED under an obstacle of level 1.
        switch (kind) {
            case Kind::Forge: return Make<Tolvar::Forge, ForgeWidget>(name, {0, 0}, {3, 2}, EState::UNLOCKED, -1, false, false);
            case Kind::Mine: return Make<Tolvar::Mine, MineWidget>(name, {0, 0}, {2, 2}, EState::LOCKED, -1, true, false);
            case Kind::Gateway: return Make<Tolvar::Gateway, GatewayWidget>(name, {0, 0}, {7, 2}, EState::LOCKED, -1, true, false);
            case Kind::LevelGate: return Make<Tolvar::LevelGate, LevelGateWidget>(name, {0, 0}, {3, 2}, EState::LOCKED, -1, true, false);
        }
        return nullptr;
    }

    // Through the saved map's text and back.
    static FLevelEnvironment::FLevelObject ThroughJson(const FLevelEnvironment::FLevelObject& record) {
        FLevelEnvironment::FLevelObject back;
        std::string error;
        // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value;
        // on failure the parser's message is printed and the test goes on with whatever was read.
        EXPECT_TRUE(ZarnPlugin::FromJson(ZarnPlugin::ToJson(record), back, &error)) << error;
        return back;
    }
};

TEST_F(BuildingRecordsTest, EachKindIsSavedAndRestoredWithItsStateLevelAndCard) {
    const struct {
        Kind kind;
        const char* uid;
        int index;
        int level;
        EState state;
        bool bAutomated;
        const char* card;
        Vector2Int cell;
        Vector2Int size;
    } cases[] = {
        {Kind::Forge, "Forge", -1, 7, EState::UNLOCKED, false, "", {2, 9}, {3, 2}},
        {Kind::Mine, "Mine", 3, 12, EState::PRODUCTION, true, "UNCOMMON,2", {5, 7}, {2, 2}},
        {Kind::Mine, "Mine", 1, 1, EState::READY_TO_CLAIM, false, "COMMON,1", {0, 5}, {2, 2}},
        {Kind::Gateway, "Gateway", 2, 4, EState::READY_TO_CLAIM, false, "", {0, 16}, {7, 1}},
        {Kind::LevelGate, "LevelGate", -1, 5, EState::UNLOCKED, false, "", {2, 18}, {3, 2}},
    };
    // Each case gets a new world, configuration and controller, so buildings of an earlier case
    // cannot affect it.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Building* saved = MakeTemplate(c.kind, "Saved");
        saved->BuildingIndex = c.index;
        saved->Data->LVL = c.level;
        saved->CurrentState = c.state;
        saved->bAutomated = c.bAutomated;
        saved->CardRequirements = c.card;
        // The size is set before the second Place, so the grid sees the new footprint. The gateway
        // case uses {7, 1} where its template has {7, 2}, which shows that the size is saved from
        // the object.
        saved->GetComponent<Tolvar::GridObject>()->SizeInCells = c.size;
        Place(*saved->GetComponent<Tolvar::GridObject>(), c.cell);
        // With the obstacle gone there is no progress to save, so the record below is expected to
        // hold exactly three strings.
        if (Tolvar::Obstacle* cover = saved->GetCoveringObstacle()) engine::Destroy(cover);  // opened

        const auto record = Tolvar::ExtensionMethods::GetFLevelObject(saved);
        // Fatal, because the following lines dereference the record.
        ASSERT_TRUE(record) << c.uid;
        EXPECT_EQ(record->UID, c.uid);
        EXPECT_EQ(record->Type, Tolvar::GridObject::EType::BUILDING);
        EXPECT_EQ(record->Index, c.index);
        EXPECT_EQ(record->Level, c.level);
        EXPECT_EQ(record->Size, c.size);
        EXPECT_EQ(record->GridPosition, c.cell);
        // The order of the strings is part of the save format: state name, automation flag, card
        // requirement. For the mine with index 3 that is PRODUCTION, True and "UNCOMMON,2"; an
        // empty card still takes up its place.
        EXPECT_EQ(record->AdditionalData,
                  (Strings{Building::GetStateName(c.state), c.bAutomated ? "True" : "False", c.card}));

        Building* loaded = MakeTemplate(c.kind, "Loaded");
        RestoreBuilding(*loaded, ThroughJson(*record));
        EXPECT_EQ(loaded->BuildingIndex, c.index) << c.uid;
        EXPECT_EQ(loaded->Data->LVL, c.level) << c.uid;
        EXPECT_EQ(loaded->CurrentState, c.state) << c.uid;
        EXPECT_EQ(loaded->bAutomated, c.bAutomated) << c.uid;
        EXPECT_EQ(loaded->CardRequirements, c.card) << c.uid;
        // A forge has no obstacle, hence the guard. For the mine of level 12 a remaining cover
        // must have gone from level 1 to 12, with no progress carried over.
        if (Tolvar::Obstacle* cover = loaded->GetCoveringObstacle()) {
            EXPECT_EQ(cover->Lvl, c.level) << c.uid;  // the covering obstacle follows the building's level
            EXPECT_FLOAT_EQ(cover->SavedProgressPercent, 0) << c.uid;
        }
    }
}

// [3] is the covering obstacle's progress: the larger of its running clearing and a restored
// fraction not yet used, at most 1; none when nothing was done.
TEST_F(BuildingRecordsTest, ACoveredBuildingKeepsTheProgressOfItsObstacle) {
    // A running value of -1 stands for no clearing under way. Running 0.3 with restored 0.6 saves
    // "0.6", and 1.5 is cut to "1". Both -1 and 0 with nothing restored leave the entry out
    // instead of writing a zero.
    const struct {
        float running;
        float restored;
        std::optional<std::string> entry;
    } cases[] = {
        {0.4f, 0, "0.4"}, {-1, 0.25f, "0.25"}, {0.3f, 0.6f, "0.6"}, {1.5f, 0, "1"}, {-1, 0, std::nullopt}, {0, 0, std::nullopt},
    };
    // The forge is left out because its template has no obstacle.
    for (const Kind kind : {Kind::Mine, Kind::Gateway, Kind::LevelGate}) {
        for (const auto& c : cases) {
            Building* saved = MakeTemplate(kind, "Saved");
            saved->Data->LVL = 3;
            Tolvar::Obstacle* cover = saved->GetCoveringObstacle();
            // The two sources live in different places: the running clearing in the building's own
            // generator, the restored fraction on the obstacle.
            Gen(saved).ProgressPercent = c.running;
            cover->SavedProgressPercent = c.restored;

            const auto record = Tolvar::ExtensionMethods::GetFLevelObject(saved);
            ASSERT_TRUE(record && record->AdditionalData);
            const Strings& data = *record->AdditionalData;
            // The size is checked fatally before data[3] is read. A missing entry shortens the
            // list to three; it is not stored as an empty string.
            ASSERT_EQ(data.size(), c.entry ? 4u : 3u) << c.running << " " << c.restored;
            if (c.entry) {
                EXPECT_EQ(data[3], *c.entry);
            }

            Building* loaded = MakeTemplate(kind, "Loaded");
            RestoreBuilding(*loaded, ThroughJson(*record));
            EXPECT_EQ(loaded->CurrentState, EState::LOCKED);
            EXPECT_EQ(loaded->GetCoveringObstacle()->Lvl, 3);
            // Without an entry the restored obstacle must stand at 0, even though the running
            // value may have been -1.
            const float expected = c.entry ? std::min(std::max(c.running, c.restored), 1.f) : 0.f;
            EXPECT_NEAR(loaded->GetCoveringObstacle()->SavedProgressPercent, expected, 1e-6) << c.running;
        }
    }
}

// A bad entry is skipped by itself and does not spoil the rest of the record: level and index are
// still taken over while all four strings are refused.
TEST_F(BuildingRecordsTest, EntriesThatDoNotReadKeepTheTemplatesValues) {
    Building* loaded = MakeTemplate(Kind::Mine);
    // Both values differ from what an empty or false reading would give, so keeping them can be
    // told from resetting them.
    loaded->CardRequirements = "COMMON,1";
    loaded->bAutomated = true;
    FLevelEnvironment::FLevelObject record;
    record.Type = Tolvar::GridObject::EType::BUILDING;
    record.Level = 2;
    record.Index = 4;
    // In order: a state name in the wrong case, a word that is not a boolean, an empty card and a
    // progress that is not a number.
    record.AdditionalData = Strings{"production", "yes", "", "lots"};
    RestoreBuilding(*loaded, record);
    EXPECT_EQ(loaded->CurrentState, EState::LOCKED);  // member names only, exact case
    EXPECT_TRUE(loaded->bAutomated);
    EXPECT_EQ(loaded->CardRequirements, "COMMON,1");
    EXPECT_FLOAT_EQ(loaded->GetCoveringObstacle()->SavedProgressPercent, 0);
    EXPECT_EQ(loaded->Data->LVL, 2);
    EXPECT_EQ(loaded->BuildingIndex, 4);

    // The flag is read whatever its case, unlike the state name, since FALSE is accepted here
    // while the saver writes False.
    record.AdditionalData = Strings{"UNLOCKED", "FALSE"};  // short lists read as far as they go
    RestoreBuilding(*loaded, record);
    EXPECT_EQ(loaded->CurrentState, EState::UNLOCKED);
    EXPECT_FALSE(loaded->bAutomated);
    // A record with no list at all leaves the state from the previous restore in place.
    record.AdditionalData.reset();
    RestoreBuilding(*loaded, record);
    EXPECT_EQ(loaded->CurrentState, EState::UNLOCKED);

    // A null building gives an empty optional rather than a crash or a blank record.
    EXPECT_FALSE(Tolvar::ExtensionMethods::GetFLevelObject(nullptr));
}

// The whole loading path in its required order: restore, register, then begin play.
TEST_F(BuildingRecordsTest, ARestoredMineResumesFromItsRecord) {
    Building* saved = MakeTemplate(Kind::Mine, "Saved");
    saved->BuildingIndex = 1;
    saved->Data->LVL = 10;
    saved->CurrentState = EState::PRODUCTION;
    const auto record = Tolvar::ExtensionMethods::GetFLevelObject(saved);
    // The record holds its own values, so it outlives the building. Removing the original leaves
    // the loaded mine as the one that the rest of the test observes.
    engine::Destroy(&saved->gameObject());

    Building* loaded = MakeTemplate(Kind::Mine, "Loaded");
    RestoreBuilding(*loaded, ThroughJson(*record));
    // By now the index is 1 and no longer the template's -1, which is what lets the mine end up
    // with the configuration of MINE_1.
    controller->OnNewBuilding(loaded);
    controller->BeginPlay();
    EXPECT_EQ(loaded->Data->UID, "MINE_1");
    // The template came with a cover, but a mine saved in PRODUCTION was already opened, so it
    // must be gone once play begins.
    EXPECT_EQ(loaded->GetCoveringObstacle(), nullptr);
    EXPECT_TRUE(Gen(loaded).bActive);  // a saved cycle starts again from zero
    // At level 10 the payout is 30 × 10 × (1^5 + 1) = 600, so this also proves that the saved
    // level was used; level 1 would give 30.
    EXPECT_EQ(Gen(loaded).CurrentGenerationValue->Amount, 600);
    EXPECT_FLOAT_EQ(Gen(loaded).Duration, 10);
}

}  // namespace
