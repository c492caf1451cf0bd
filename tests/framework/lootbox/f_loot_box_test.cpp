/*
 * Checks three things loot boxes rest on: the supply mark in the id, copying from a template, and
 * template lookup. The tests build their boxes in memory and need no engine fixture. Letter case
 * matters for the supply mark but not for lookup.
 */
#include "framework/lootbox/f_loot_box.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/json/json.h"
#include "framework/lootbox/loot_box_config_so.h"

namespace {

using ZarnPlugin::FLootBox;

TEST(FLootBox, SupplyBoxesAreMarkedByTheirPrefixExactly) {
    const std::pair<const char*, bool> table[] = {
        {"SUPPLY", true}, {"SUPPLY_DAILY", true}, {"supply_DAILY", false}, {"Supply", false},
        {"SUPPL", false},  {"X_SUPPLY", false},   {"", false},
    };
    for (const auto& [uid, supply] : table) {
        FLootBox box;
        box.UID = uid;
        EXPECT_EQ(box.IsSupply(), supply) << uid;
    }
    EXPECT_FALSE(FLootBox().IsSupply());  // no id at all
    // IsEmpty treats a null pointer and a box without an id alike.
    EXPECT_TRUE(ZarnPlugin::IsEmpty(static_cast<const FLootBox*>(nullptr)));
    const FLootBox none;
    EXPECT_TRUE(ZarnPlugin::IsEmpty(&none));
}

TEST(FLootBox, ACopyOwnsItsOpenConditions) {
    FLootBox templ;
    templ.UID = "COMMON_BOX";
    templ.GACHAuid = "COMMON";
    templ.RewardAmount = 3;
    templ.OpenConditions = ZarnPlugin::Item("Time", "Open", 0, 60);

    FLootBox copy(&templ);
    // Writing through the copy leaves the template at 0, so OpenConditions is duplicated, not
    // shared; otherwise progress on one box would change its template.
    copy.OpenConditions->Amount = 30;
    EXPECT_EQ(templ.OpenConditions->Amount, 0);
    EXPECT_EQ(copy.OpenConditions->MaxAmount, 60);
    EXPECT_EQ(ZarnPlugin::ToJson(FLootBox(&templ)), ZarnPlugin::ToJson(templ));

    // A box without conditions gives a copy with empty ones; no box gives the defaults.
    FLootBox bare;
    bare.UID = "B";
    ASSERT_TRUE(FLootBox(&bare).OpenConditions);
    EXPECT_EQ(FLootBox(&bare).OpenConditions->MaxAmount, 0);
    EXPECT_EQ(ZarnPlugin::ToJson(FLootBox(nullptr)), ZarnPlugin::ToJson(FLootBox()));
}

TEST(FLootBox, TemplatesAreFoundWhateverTheLetterCase) {
    ZarnPlugin::LootBoxConfigSO config;
    config.LootBoxes.resize(2);
    config.LootBoxes[0].UID = "Rare_Box";
    config.LootBoxes[1].UID = "RARE_BOX";
    EXPECT_EQ(config.GetBox("rare_box"), &config.LootBoxes[0]);
    // Both ids match here, and the first in the list wins even though the second has the exact
    // case.
    EXPECT_EQ(config.GetBox("RARE_BOX"), &config.LootBoxes[0]);
    EXPECT_EQ(config.GetBox(""), nullptr);
    EXPECT_EQ(config.GetBox("RARE"), nullptr);
}

}  // namespace
