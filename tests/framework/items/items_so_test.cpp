/*
 * Checks how a list of priced offers becomes a table keyed by the item's id. The list is filled
 * from JSON or by hand, then OnEnable builds the table, and Get reads from it, returning null for
 * an id it does not hold.
 */
#include "framework/items/items_so.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/json/json.h"

namespace {

using ZarnPlugin::ItemsSO;

TEST(ItemsSO, LoadedAssetFilesOffersByIdWithTheOverrideType) {
    ItemsSO asset;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::FromJson(
        R"({"WithCost":[{"Data":{"Type":"Resource","UID":"HARD","Amount":10},
                         "Cost":{"Type":"Resource","UID":"SOFT","Amount":500}},
                        {"Data":{"Type":"Resource","UID":"ELIXIR","Amount":3},"Cost":null},
                        {"Data":null,"Cost":null}],
            "OverrideItemsType":"Shop"})",
        asset, &error))
        << error;
    // Capture starts after parsing, so only messages from OnEnable can appear in it.
    engine::LogCapture log;
    asset.OnEnable();
    EXPECT_TRUE(log.Entries().empty());
    // Three offers are read, but the last has no Data and therefore no id to file it under; it is
    // skipped without a message.
    ASSERT_EQ(asset.Table.Count(), 2u);
    ASSERT_TRUE(asset.Get("HARD"));
    // The authored type "Resource" is replaced by the override, while id and amount stay as
    // written.
    EXPECT_EQ(asset.Get("HARD")->ToString(), "Item: Shop/HARD [10/0]");
    EXPECT_EQ(asset.Get("HARD")->Cost->UID, "SOFT");
    EXPECT_FALSE(asset.Get("ELIXIR")->Cost.has_value());
    EXPECT_EQ(asset.Get(""), nullptr);
    EXPECT_EQ(asset.Get("GOLD"), nullptr);
}

TEST(ItemsSO, AnEmptyListLogsAndBuildsNoTable) {
    engine::LogCapture log;
    ItemsSO asset;
    asset.OverrideItemsType = "Shop";
    asset.OnEnable();
    // The error is tied to the empty list, not to the override, which is set here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Empty item list!"), 1);
    EXPECT_TRUE(asset.Table.Empty());
    EXPECT_EQ(asset.Get("HARD"), nullptr);
}

TEST(ItemsSO, WithoutOverrideTheAuthoredTypesStay) {
    ItemsSO asset;
    asset.WithCost = {ZarnPlugin::ItemWithPrice("Resource", "HARD", 1), ZarnPlugin::ItemWithPrice("Boost", "X2", 1),
                      ZarnPlugin::ItemWithPrice("Resource", "HARD", 9)};
    asset.OnEnable();
    EXPECT_EQ(asset.Table.Count(), 2u);
    EXPECT_EQ(asset.Get("X2")->Data->Type, "Boost");
    // Both HARD offers share one key, so the table holds two entries for three offers.
    EXPECT_EQ(asset.Get("HARD")->Data->Amount, 9);  // a repeated id: the later offer
}

}  // namespace
