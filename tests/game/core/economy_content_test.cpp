// The authored building economy: both files load, every id a level can form resolves, and the
// numbers keep the shape the first levels are tuned for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/log.h"
#include "framework/json/json.h"
#include "game/core/buildings_so.h"
#include "game/core/mine_unlock_reward_so.h"

namespace {

namespace fs = std::filesystem;
using Tolvar::BuildingsSO;
using Tolvar::MineUnlockRewardSO;

// Takes the data folder as the engine has it set, so these tests read the authored files and not
// samples.
fs::path ConfigFile(const char* name) { return engine::Assets::DataFolder() / "config" / name; }

// A building's configuration id: its kind, then "_" and its index when it has one.
std::string ConfigId(const std::string& kind, int index) {
    // A negative index means no index: ("FORGE", -1) gives "FORGE", while ("FORGE", 0) gives
    // "FORGE_0".
    return index >= 0 ? kind + "_" + std::to_string(index) : kind;
}

struct AuthoredEconomy : ::testing::Test {
    // Has to exist before the loading in SetUp, which is then required to log nothing.
    engine::LogCapture log;
    BuildingsSO buildings;
    MineUnlockRewardSO rewards;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ZarnPlugin::LoadJsonFile(ConfigFile("buildings.json"), buildings, &error)) << error;
        ASSERT_TRUE(ZarnPlugin::LoadJsonFile(ConfigFile("mine_unlock_rewards.json"), rewards, &error)) << error;
        buildings.OnLoaded();
        rewards.OnLoaded();
        // A repeated building id, for instance, is only logged and would not fail the load. The
        // message is safe to build from front(), because gtest evaluates it only when the check
        // fails and the log has an entry.
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }

    static std::vector<std::string> IdsALevelCanForm() {
        std::vector<std::string> ids;
        // Starting at -1 includes the plain kind: "FORGE", "FORGE_0" and "FORGE_1". The gates
        // below do the same, while mines are always numbered.
        for (int index = -1; index <= 1; ++index) ids.push_back(ConfigId("FORGE", index));
        for (int index = 1; index <= 6; ++index) ids.push_back(ConfigId("MINE", index));  // generated levels cycle 1..6
        for (int index = -1; index <= 6; ++index) ids.push_back(ConfigId("LEVEL_GATE", index));
        return ids;
    }
};

TEST_F(AuthoredEconomy, EveryBuildingIdResolvesWithSaneParametersAtEveryLevel) {
    for (const std::string& id : IdsALevelCanForm()) {
        // Level 0 is included because a building starts there. It makes nothing yet, so the profit
        // check below allows 0.
        for (int level = 0; level <= 40; ++level) {
            const auto building = buildings.GetBulding(level, id, 0);
            ASSERT_TRUE(building) << id;
            EXPECT_EQ(building->Profit.UID, "SOFT") << id;
            EXPECT_EQ(building->UpCost.UpTotalCost.UID, "SOFT") << id;
            EXPECT_GE(building->Profit.Amount, 0) << id;
            // Must be strictly positive, since the pay per second divides by it.
            EXPECT_GT(building->ProcessDuration, 0.f) << id;
        }
    }
    // A bad divider is noticed and repaired only when a price is computed, so the clean log in
    // SetUp does not prove its absence. This has to come after the lookups.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 0);
}

TEST_F(AuthoredEconomy, EveryMineGrantsItemsIncludingABoxForItsInfoButton) {
    for (int index = 1; index <= 6; ++index) {
        const std::string id = ConfigId("MINE", index);
        const auto* reward = rewards.Get(id);
        // Stops the test here, because the loop below dereferences the pointer.
        ASSERT_TRUE(reward) << id;
        bool hasBox = false;
        // All items are visited even after a box is found, so that each amount is checked.
        for (const ZarnPlugin::Item& item : *reward) {
            EXPECT_GT(item.Amount, 0) << id << " " << item.ToString();
            hasBox = hasBox || item.Type == "LootBox";
        }
        EXPECT_TRUE(hasBox) << id;
    }
}

// Later mines pay much more per second, and the first upgrade of every mine earns itself back
// within ten cycles: worth buying, not free.
TEST_F(AuthoredEconomy, LaterMinesPayMuchMoreAndTheFirstUpgradeEarnsItselfBack) {
    // Zero lets the first mine pass whatever it pays; from the second on, each must pay at least
    // five times the one before.
    double previousPerSecond = 0;
    for (int index = 1; index <= 6; ++index) {
        const std::string id = ConfigId("MINE", index);
        // The empty purse keeps the offer to the next level alone. A larger one could bundle
        // several levels, and the cost would no longer match the gain of a single step.
        const auto level1 = buildings.GetBulding(1, id, 0);
        ASSERT_TRUE(level1);
        const double perSecond = level1->Profit.Amount.get_d() / level1->ProcessDuration;
        EXPECT_GE(perSecond, 5 * previousPerSecond) << id;
        previousPerSecond = perSecond;

        // What level 2 adds per cycle. A mine going from 30 to 60 gains 30, so its upgrade may
        // cost from 90 to 300.
        const mpz_class gain = buildings.GetProfit(id, 2)->Amount - level1->Profit.Amount;
        // With a gain of zero or less the two bounds below would say nothing useful about the
        // cost.
        ASSERT_GT(gain, 0) << id;
        EXPECT_LE(level1->UpCost.UpTotalCost.Amount, 10 * gain) << id;
        EXPECT_GE(level1->UpCost.UpTotalCost.Amount, 3 * gain) << id;
    }
}

// Every building that the authored levels place has its configuration.
TEST_F(AuthoredEconomy, EveryBuildingOfTheAuthoredLevelsResolves) {
    const fs::path levelsFile = ConfigFile("levels.json");
    ASSERT_TRUE(fs::exists(levelsFile));
    std::string text, error;
    ASSERT_TRUE(ZarnPlugin::ReadTextFile(levelsFile, text, &error)) << error;
    ZarnPlugin::Json::JsonValue root;
    ASSERT_TRUE(ZarnPlugin::Json::ParseJson(text, root, &error)) << error;

    // Finds a member by its exact name, or gives null when it is absent. The result points into
    // `root`, which therefore has to outlive every use of it.
    const auto member = [](const ZarnPlugin::Json::JsonValue& object, const char* name)
        -> const ZarnPlugin::Json::JsonValue* {
        for (const auto& m : object.members)
            if (m.name == name) return &m.value;
        return nullptr;
    };
    // Maps the names used in the level file to the kinds of the configuration ids. Two of them,
    // Gateway and LevelGate, share one kind.
    const std::pair<const char*, const char*> kinds[] = {
        {"Forge", "FORGE"}, {"Mine", "MINE"}, {"Gateway", "LEVEL_GATE"}, {"LevelGate", "LEVEL_GATE"}};
    int checked = 0;
    for (const char* list : {"Levels", "ProcGeneratedLevels"}) {
        const auto* levels = member(root, list);
        if (!levels) continue;
        const bool generated = std::string(list) == "ProcGeneratedLevels";
        for (const auto& level : levels->items) {
            const auto* objects = member(level, "Objects");
            if (!objects) continue;
            for (const auto& object : objects->items) {
                const auto* uid = member(object, "UID");
                const auto* index = member(object, "Index");
                // An object without a UID or an index cannot form an id and is passed over, as are
                // those whose UID is not in `kinds`.
                if (!uid || !index) continue;
                for (auto [asset, kind] : kinds) {
                    if (uid->text != asset) continue;
                    if (generated && std::string(kind) == "MINE") continue;  // re-indexed 1..6 when generated
                    // The number is still text in the parsed JSON. An index of -1 again leads to
                    // the id without a suffix.
                    const std::string id = ConfigId(kind, std::stoi(index->text));
                    EXPECT_TRUE(buildings.GetBulding(1, id, 0)) << list << ": " << id;
                    if (std::string(kind) == "MINE") {
                        EXPECT_TRUE(rewards.Get(id)) << list << ": " << id;
                    }
                    ++checked;
                }
            }
        }
    }
    // Every mismatch above is skipped quietly, so a renamed list or member would leave nothing to
    // check and the test would pass. This count prevents that.
    EXPECT_GT(checked, 0);
}

}  // namespace
