/*
 * Checks how a list of mine rewards read from JSON becomes a lookup by mine id. OnLoaded builds
 * the table from Rewards and Get answers from it, so an edit to Rewards needs another OnLoaded
 * before lookups can be relied on.
 */
#include "game/core/mine_unlock_reward_so.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "framework/json/json.h"

namespace {

using Tolvar::MineUnlockRewardSO;

TEST(MineUnlockRewardSO, FilesEachMinesAuthoredListSkippingEntriesWithoutIdOrItems) {
    MineUnlockRewardSO asset;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::FromJson(R"({"Rewards":[
        {"UID":"MINE_1","Reward":[{"Type":"LootBox","UID":"COMMON","Amount":1},
                                  {"Type":"Resource","UID":"ELIXIR","Amount":10}]},
        null,
        {"UID":"","Reward":[{"Type":"Resource","UID":"HARD","Amount":1}]},
        {"UID":"MINE_2","Reward":[]},
        {"UID":"MINE_3","Reward":null},
        {"UID":"MINE_1","Reward":[{"Type":"Resource","UID":"HARD","Amount":500}]},
        {"UID":"MINE_4","Reward":[{"Type":"Resource","UID":"HARD","Amount":5}]}
    ]})",
                                     asset, &error))
        << error;
    // The capture starts after parsing, so the entry count below covers OnLoaded and the lookups
    // alone.
    engine::LogCapture log;
    asset.OnLoaded();

    const auto* first = asset.Get("MINE_1");
    ASSERT_TRUE(first);
    // The result points into the asset's own entry, so it must not be used after that entry is
    // gone.
    EXPECT_EQ(first, &asset.Rewards[0]->Reward);  // the authored list itself
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0].ToString(), "Item: LootBox/COMMON [1/0]");
    EXPECT_EQ((*first)[1].ToString(), "Item: Resource/ELIXIR [10/0]");
    // The first entry for an id wins: the later 500 HARD for MINE_1 is not added.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Duplicate mines reward: MINE_1 skip this value"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);  // skipped entries are silent

    ASSERT_TRUE(asset.Get("MINE_4"));
    for (const char* none : {"", "MINE_2", "MINE_3", "MINE_9"}) EXPECT_EQ(asset.Get(none), nullptr) << none;
    // Of the seven entries, MINE_1 and MINE_4 remain.
    EXPECT_EQ(asset.DataTable->Count(), 2u);
}

TEST(MineUnlockRewardSO, NoRewardsBuildNoTable) {
    MineUnlockRewardSO asset;
    asset.OnLoaded();
    EXPECT_FALSE(asset.DataTable);
    EXPECT_EQ(asset.Get("MINE_1"), nullptr);

    // Reloading an asset whose list went empty drops the old table too.
    asset.Rewards.push_back(std::make_shared<Tolvar::FMineUnlockReward>());
    asset.Rewards[0]->UID = "MINE_1";
    asset.Rewards[0]->Reward.emplace_back("Resource", "HARD", 1);
    asset.OnLoaded();
    // The table has to exist here, or its absence after the second load would prove nothing.
    ASSERT_TRUE(asset.Get("MINE_1"));
    asset.Rewards.clear();
    asset.OnLoaded();
    EXPECT_FALSE(asset.DataTable);
    EXPECT_EQ(asset.Get("MINE_1"), nullptr);
}

}  // namespace
