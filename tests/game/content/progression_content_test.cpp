// The authored cards, boosts and slot machine, and the free box of the level scene: each file
// reads cleanly and names only fields its asset has, and every card, boost and box id that
// another file or the scene refers to exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/assets/assets.h"
#include "framework/json/json.h"
#include "framework/lootbox/f_loot_box.h"
#include "game/content/progression_parts.h"
#include "game/core/all_levels_so.h"
#include "game/core/buildings_so.h"
#include "game/core/config_asset.h"
#include "game/progression/all_boosts_so.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/slot_machine.h"
#include "game/progression/slot_machine_config_so.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using ZarnPlugin::Json::JsonValue;

// Loads the card, boost and slot machine configs through the asset loader and also rereads the
// files as raw JSON, so the checks cover both the typed result and the text it came from. The
// fixture loads the three assets before each test and turns whatever was logged by then into
// failures. The tests then follow ids across files: from buildings, levels and typed items to
// cards and boosts, and from the scene's free box to gacha.json. ReadJson reports a read or parse
// error as a non-fatal failure and still returns its value, so the calling test carries on.
JsonValue ReadJson(const fs::path& path) {
    std::string text;
    JsonValue json;
    std::string error;
    EXPECT_TRUE(ZarnPlugin::ReadTextFile(path, text, &error)) << error;
    EXPECT_TRUE(ZarnPlugin::Json::ParseJson(text, json, &error)) << path << ": " << error;
    return json;
}

// ZarnJsonFields returns a tuple of field descriptors, and the fold inserts each descriptor's
// name. The type_identity argument carries only the type, so no T is constructed.
template <class T>
std::set<std::string> FieldNames() {
    std::set<std::string> names;
    std::apply([&](const auto&... field) { (names.insert(std::string(field.name)), ...); },
               ZarnJsonFields(std::type_identity<T>{}));
    return names;
}

// A misspelt key would be skipped silently and leave a default in the game.
template <class T>
void ExpectOnlyKnownKeys(const JsonValue& object, const std::string& where) {
    // A value that is not an object passes without a failure; only key names are judged here, not
    // the shape of the file.
    if (!object.IsObject()) return;
    // Covers one level of keys. Objects nested in a member need their own call with their own
    // type.
    const std::set<std::string> known = FieldNames<T>();
    for (const auto& member : object.members) EXPECT_TRUE(known.contains(member.name)) << where << ": " << member.name;
}

template <class T>
void ExpectOnlyKnownKeysInList(const JsonValue& file, const char* list, const std::string& where) {
    // A file without the named list makes no checks here and does not fail.
    for (const auto& member : file.members)
        if (member.name == list)
            for (const auto& entry : member.value.items) ExpectOnlyKnownKeys<T>(entry, where + "." + list);
}

// Every object in the text that has a string "Type" and a string "UID".
void ForEachItem(const JsonValue& json, const std::function<void(const std::string&, const std::string&)>& visit) {
    if (json.IsObject()) {
        // Both point into json, which stays unchanged during the walk, so they remain valid until
        // the visit below.
        const JsonValue* type = nullptr;
        const JsonValue* uid = nullptr;
        for (const auto& member : json.members) {
            if (member.name == "Type" && member.value.IsString()) type = &member.value;
            if (member.name == "UID" && member.value.IsString()) uid = &member.value;
            // Every member is walked, whether or not this object is an item itself, so nested
            // items are visited before the one that holds them.
            ForEachItem(member.value, visit);
        }
        if (type && uid) visit(type->text, uid->text);
    }
    for (const auto& item : json.items) ForEachItem(item, visit);
}

class ProgressionContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cards = Tolvar::LoadConfigAsset<Tolvar::AllCardsConfigSO>("config/cards.json");
        boosts = Tolvar::LoadConfigAsset<Tolvar::AllBoostsSO>("config/boosts.json");
        slots = Tolvar::LoadConfigAsset<Tolvar::SlotMachineConfigSO>("config/slot_machine.json");
        // Entries of any level count, warnings included. Clearing the log afterwards means a later
        // count sees only what the test body itself logged.
        for (const auto& entry : log->Entries()) ADD_FAILURE() << entry.message;
        log->Clear();
    }
    static fs::path Config(const char* name) { return engine::Assets::DataFolder() / "config" / name; }

    std::shared_ptr<Tolvar::AllCardsConfigSO> cards;
    std::shared_ptr<Tolvar::AllBoostsSO> boosts;
    // SlotMachine is given this as a raw pointer, so the fixture's ownership has to last as long
    // as the machine does.
    std::shared_ptr<Tolvar::SlotMachineConfigSO> slots;
};

// The key check does not descend, so each list is checked again with its entry type. A misspelt
// key inside one card passes the AllCardsConfigSO call and is caught by the FCard one.
TEST_F(ProgressionContentTest, EveryFileNamesOnlyFieldsItsAssetHas) {
    const JsonValue cardsFile = ReadJson(Config("cards.json"));
    ExpectOnlyKnownKeys<Tolvar::AllCardsConfigSO>(cardsFile, "cards.json");
    ExpectOnlyKnownKeysInList<Tolvar::FCard>(cardsFile, "Cards", "cards.json");
    ExpectOnlyKnownKeysInList<Tolvar::FCardRequirements>(cardsFile, "RequirementsList", "cards.json");
    const JsonValue boostsFile = ReadJson(Config("boosts.json"));
    ExpectOnlyKnownKeys<Tolvar::AllBoostsSO>(boostsFile, "boosts.json");
    ExpectOnlyKnownKeysInList<Tolvar::AllBoostsSO::BoostInfo>(boostsFile, "Data", "boosts.json");
    const JsonValue slotsFile = ReadJson(Config("slot_machine.json"));
    ExpectOnlyKnownKeys<Tolvar::SlotMachineConfigSO>(slotsFile, "slot_machine.json");
    ExpectOnlyKnownKeysInList<Tolvar::SpinResultData>(slotsFile, "Weights", "slot_machine.json");
}

TEST_F(ProgressionContentTest, BoostsRunForTheirTimeWithinTheirCapAndMultiplyProfits) {
    ASSERT_TRUE(boosts->Data);
    EXPECT_TRUE(boosts->Get("Profit_AllMining_Boost"));
    for (const auto& entry : *boosts->Data) {
        ASSERT_TRUE(entry);
        EXPECT_TRUE(boosts->Get(entry->UID)) << entry->UID;  // none rejected
        // Equality is accepted: the cap may be exactly one run of the boost.
        EXPECT_GE(entry->MaxDuration, entry->Duration) << entry->UID;
        // Strictly above 1, because a factor of 1 would leave profits as they were.
        EXPECT_GT(entry->Coef, 1.f) << entry->UID;
    }
}

TEST_F(ProgressionContentTest, EveryMineOfEveryLevelHasTheCardsItsProfitAndItsAutomationName) {
    Tolvar::BuildingsSO buildings;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::LoadJsonFile(Config("buildings.json"), buildings, &error)) << error;
    // The object is filled straight from the file rather than by LoadConfigAsset, so OnLoaded is
    // called by hand before AllBuildings is read.
    buildings.OnLoaded();
    for (const auto& building : buildings.AllBuildings) {
        if (!building || !building->AffectedByCoeffs) continue;
        // Only coefficients with these two prefixes must be cards. Profit_AllMining_Boost, for
        // one, matches neither and is passed over.
        for (const std::string& coef : *building->AffectedByCoeffs)
            if (coef.starts_with("Profit_Mine_") || coef.starts_with("SpeedUp_")) {
                EXPECT_TRUE(cards->Get(coef)) << building->UID << " names " << coef;
            }
    }

    const auto levels = Tolvar::LoadConfigAsset<Tolvar::AllLevelsSO>("config/levels.json");
    // A set, since many levels can ask for the same card and one lookup per id is enough.
    std::set<std::string> needed;
    for (int index = 0; index < 40; ++index) {  // the authored levels and generated ones past them
        const auto level = levels->Get(index);
        ASSERT_TRUE(level) << index;
        for (const auto& object : level->Objects) {
            if (object.UID != "Mine") continue;
            // Element 2 is read just below, so a shorter list has to stop the test here.
            ASSERT_TRUE(object.AdditionalData && object.AdditionalData->size() >= 3) << index;
            const std::string& requirement = (*object.AdditionalData)[2];
            // The rarity is the text before the first comma: "COMMON,5" gives "COMMON", and with
            // object.Index 1 the id becomes Profit_Mine_1_COMMON. Without a comma, find returns
            // npos and the whole string is taken.
            const std::string rarity = requirement.substr(0, requirement.find(','));
            needed.insert("Profit_Mine_" + std::to_string(object.Index) + "_" + rarity);
        }
    }
    // If no level had a mine, the loop below would check nothing and still pass.
    EXPECT_FALSE(needed.empty());
    for (const std::string& uid : needed) EXPECT_TRUE(cards->Get(uid)) << uid;
}

TEST_F(ProgressionContentTest, EveryRarityInUseHasItsUpgradeCosts) {
    ASSERT_TRUE(cards->DataTable);
    std::set<Tolvar::FCard::ERarity> priced;
    for (const auto& requirements : cards->RequirementsList) {
        // insert reports false in second when the rarity is already there, which is how a repeated
        // entry is noticed.
        EXPECT_TRUE(priced.insert(requirements.Rarity).second) << "rarity listed twice";
        bool elixir = false, copies = false;
        for (const auto& cost : requirements.UpgradeCost) {
            // Each match overwrites its flag, so the last entry of a kind decides. A card cost of
            // 1 copy fails, 2 passes.
            if (cost.UID == "ELIXIR") elixir = cost.Amount > 0;
            else if (cost.Type == "Card") copies = cost.Amount >= 2;
        }
        EXPECT_TRUE(elixir && copies) << Tolvar::RarityName(requirements.Rarity);
        EXPECT_GT(requirements.HardCost, 0) << Tolvar::RarityName(requirements.Rarity);
    }
    // The reverse direction: a card whose rarity has no entry in RequirementsList fails under its
    // own uid.
    for (const auto& [uid, card] : *cards->DataTable) {
        EXPECT_TRUE(priced.contains(card->Rarity)) << uid;
        EXPECT_GT(card->BaseCoef, 1.f) << uid;
    }
}

TEST_F(ProgressionContentTest, EveryCardAndBoostGivenAnywhereExists) {
    int seen = 0;
    for (const auto& file : fs::directory_iterator(engine::Assets::DataFolder() / "config")) {
        // Only files directly in the folder are listed, and cards.json is left out, so the ids
        // inside it are not looked up here.
        if (file.path().extension() != ".json" || file.path().filename() == "cards.json") continue;
        ForEachItem(ReadJson(file.path()), [&](const std::string& type, const std::string& uid) {
            // Counts items of every type, so the final check shows that the walk found something,
            // not that it met a card or a boost.
            ++seen;
            if (type == "Card") {
                EXPECT_TRUE(cards->Get(uid)) << file.path().filename() << ": " << uid;
            } else if (type == "Boost") {
                EXPECT_TRUE(boosts->Get(uid)) << file.path().filename() << ": " << uid;
            }
        });
    }
    EXPECT_GT(seen, 0);
}

TEST_F(ProgressionContentTest, TheSlotMachineGivesOnlyWhatItsRewardsCanGrantAndShowsOnlyItsIcons) {
    const std::set<std::string> grantable{"HARD", "ELIXIR", "UNIT", "BOMB", "TIME"};
    const std::set<std::string> icons(slots->SlotIcons.begin(), slots->SlotIcons.end());
    // The set drops repeats, so five listed icons with one given twice would compare 4 with 5.
    EXPECT_EQ(icons.size(), slots->SlotIcons.size()) << "an icon listed twice";
    ASSERT_FALSE(slots->Weights.empty());
    for (const auto& outcome : slots->Weights) {
        ASSERT_TRUE(outcome);
        EXPECT_GT(outcome->Weight, 0.f) << outcome->ToString();
        ASSERT_FALSE(outcome->Reward.empty()) << outcome->ToString();
        for (const auto& reward : outcome->Reward) {
            EXPECT_TRUE(grantable.contains(reward.UID)) << outcome->ToString();
            EXPECT_GT(reward.Amount, 0) << outcome->ToString();
            // With the check above, these two amounts must lie between 1 and 100.
            if (reward.UID == "UNIT" || reward.UID == "BOMB") {
                EXPECT_LE(reward.Amount, 100) << "a percentage";
            }
        }
        EXPECT_EQ(outcome->Combination.size(), 3u) << outcome->ToString();
        // Each icon is looked up separately, so a combination may repeat one, such as three of a
        // kind.
        for (const auto& icon : outcome->Combination) EXPECT_TRUE(icons.contains(icon)) << outcome->ToString();
    }
    const Tolvar::SlotMachine machine(slots.get());
    EXPECT_TRUE(machine.ProbabilityTable);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(ProgressionContentTest, TheFreeBoxFillsAndOpensABoxTheGachaHas) {
    const ZarnPlugin::FLootBox box = Tolvar::Content::FreeBoxTemplate();
    EXPECT_FALSE(box.UID.empty());
    ASSERT_TRUE(box.OpenConditions);
    EXPECT_GT(box.OpenConditions->MaxAmount, 0);
    EXPECT_FALSE(box.GACHAuid.empty());
    const fs::path gacha = Config("gacha.json");
    ASSERT_TRUE(fs::exists(gacha));
    std::set<std::string> multiBoxes;
    // The loop binds to a data member of the returned temporary, which keeps the whole JsonValue
    // alive until the loop ends.
    for (const auto& member : ReadJson(gacha).members)
        if (member.name == "MultiBoxes")
            for (const auto& entry : member.value.items)
                for (const auto& field : entry.members)
                    if (field.name == "UID" && field.value.IsString()) multiBoxes.insert(field.value.text);
    EXPECT_TRUE(multiBoxes.contains(box.GACHAuid)) << box.GACHAuid;
    // Required in addition to the free box's own id, whichever box that names.
    EXPECT_TRUE(multiBoxes.contains("ADS"));
}

}  // namespace
