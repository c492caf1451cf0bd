/*
 * Loads a small building list from JSON and checks the lookups built on it. Reading the JSON fills
 * only AllBuildings; OnLoaded then indexes the records by UID in DataTable, and the lookups answer
 * from that table. List and table share the same record objects, so a divider repaired during a
 * lookup shows in both. An unknown id or a negative level gives an empty result, or a very long
 * process time, instead of an error.
 */
#include "game/core/buildings_so.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "framework/json/json.h"

namespace {

using Tolvar::BuildingsSO;

// The list carries its own trouble: a zero divider in FORGE, a null entry, and a second MINE_1
// whose values all differ from the first, so that a test can tell which one was kept.
constexpr const char* Asset = R"({"AllBuildings":[
    {"UID":"MINE_1","ProfitUID":"SOFT","BaseProfit":3,"ProfitPowLevelDivider":10,"UpCostUID":"SOFT",
     "UpCostCoeff":2,"UpCostPowLevelDivider":10,"ProcessTime":10.0,"AffectedByCoeffs":["Profit_Mine_1_COMMON"]},
    {"UID":"FORGE","ProfitUID":"SOFT","BaseProfit":1,"ProfitPowLevelDivider":0,"UpCostUID":"SOFT",
     "UpCostCoeff":3,"UpCostPowLevelDivider":5,"ProcessTime":30.0},
    null,
    {"UID":"MINE_1","ProfitUID":"HARD","BaseProfit":99,"ProfitPowLevelDivider":1,"UpCostUID":"HARD",
     "UpCostCoeff":1,"UpCostPowLevelDivider":1,"ProcessTime":1.0}
]})";

struct LoadedBuildings : ::testing::Test {
    // Capturing starts before SetUp loads the asset, so messages from OnLoaded are recorded too.
    engine::LogCapture log;
    BuildingsSO asset;

    void SetUp() override { Load(); }
    void Load() {
        std::string error;
        ASSERT_TRUE(ZarnPlugin::FromJson(Asset, asset, &error)) << error;
        asset.OnLoaded();
    }
};

TEST_F(LoadedBuildings, BuildingAtALevelCarriesProfitOfferDurationAndTheSharedCoefficientList) {
    // Level 8 makes 8 × 30 = 240 per cycle. The purse of 10000 covers levels 9 and 10 for 2700 +
    // 6000 and the offer stops there.
    const auto building = asset.GetBulding(8, "MINE_1", 10000);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->UID, "MINE_1");
    EXPECT_EQ(building->LVL, 8);
    EXPECT_EQ(building->Profit.UID, "SOFT");
    EXPECT_EQ(building->Profit.Amount, 240);
    EXPECT_EQ(building->UpCost.Levels, 2);
    EXPECT_EQ(building->UpCost.UpTotalCost.Amount, 8700);
    EXPECT_EQ(building->UpCost.UpTotalCost.UID, "SOFT");
    EXPECT_EQ(building->ProcessDuration, 10.f);
    ASSERT_TRUE(building->AffectedByCoeffs);
    // Compares pointers: the building refers to the record's own list and holds no copy.
    EXPECT_EQ(building->AffectedByCoeffs.get(), asset.DataTable.Find("MINE_1")->get()->AffectedByCoeffs.get());

    EXPECT_FALSE(asset.GetBulding(1, "FORGE", 0)->AffectedByCoeffs);  // no list authored: none

    const auto fresh = asset.GetBulding(0, "MINE_1", 0);  // level 0 is a level: nothing made yet
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Profit.Amount, 0);
    // An empty purse still gets the price of the next level, here level 1.
    EXPECT_EQ(fresh->UpCost.Levels, 1);
    EXPECT_EQ(fresh->UpCost.UpTotalCost.Amount, 300);
}

TEST_F(LoadedBuildings, SingleLookupsAgreeWithTheBuilding) {
    EXPECT_EQ(asset.GetProfit("MINE_1", 20)->Amount, 19800);
    const auto offer = asset.GetUpCost("MINE_1", 0, mpz_class("1000000000000"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Levels, 10);
    EXPECT_EQ(offer->UpTotalCost.Amount, 19500);
    EXPECT_EQ(asset.GetProcessTime("MINE_1", 3), 10.f);
}

TEST_F(LoadedBuildings, NegativeLevelsEmptyAndUnknownIdsGiveNothing) {
    // Ids are matched with regard to case, so "mine_1" is unknown. Level -1 is refused at this
    // layer, although FBuildingData itself would compute a price for it.
    const std::pair<std::int32_t, const char*> cases[] = {{-1, "MINE_1"}, {5, ""}, {5, "MINE_9"}, {5, "mine_1"}};
    for (auto [level, uid] : cases) {
        EXPECT_FALSE(asset.GetBulding(level, uid, 1000)) << level << " " << uid;
        EXPECT_FALSE(asset.GetUpCost(uid, level, 1000)) << level << " " << uid;
        EXPECT_FALSE(asset.GetProfit(uid, level)) << level << " " << uid;
        EXPECT_EQ(asset.GetProcessTime(uid, level), 9999999.f) << level << " " << uid;
    }
}

TEST_F(LoadedBuildings, RepeatedIdKeepsTheFirstRecordAndSaysSo) {
    // Four entries leave two records: the null is skipped and the second MINE_1 is dropped.
    EXPECT_EQ(asset.DataTable.Count(), 2u);
    EXPECT_EQ(asset.GetProfit("MINE_1", 1)->UID, "SOFT");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Duplicate building: MINE_1 skip this value"), 1);
}

TEST_F(LoadedBuildings, BadDividerIsRepairedInTheAssetAndReportedOncePerLoad) {
    // SetUp has already logged the duplicate; clearing leaves just what the lookups report.
    log.Clear();
    for (int level = 1; level <= 3; ++level) ASSERT_TRUE(asset.GetBulding(level, "FORGE", 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 1);
    EXPECT_EQ(asset.AllBuildings[1]->ProfitPowLevelDivider, 1);  // the authored list sees the repair
    // With divider 1 the block equals the level: 2^5 + 1 = 33.
    EXPECT_EQ(asset.GetProfit("FORGE", 2)->Amount, 30 * 2 * 33);

    // Loading again brings the authored 0 back. OnLoaded has to index the new records as well: if
    // the table kept the old repaired one, the count below would stay at 1.
    Load();
    EXPECT_EQ(asset.AllBuildings[1]->ProfitPowLevelDivider, 0);
    ASSERT_TRUE(asset.GetProfit("FORGE", 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 2);
}

TEST(BuildingsSO, WithoutLoadingNothingIsFound) {
    BuildingsSO asset;
    asset.AllBuildings.push_back(std::make_shared<Tolvar::FBuildingData>());
    asset.AllBuildings.back()->UID = "MINE_1";
    // The record is already in the list, but the table that lookups use is still empty.
    EXPECT_FALSE(asset.GetBulding(1, "MINE_1", 0));
    asset.OnLoaded();
    EXPECT_TRUE(asset.GetBulding(1, "MINE_1", 0));
}

}  // namespace
