/*
 * Checks how reward boxes draw by weight, how amounts are rolled, and how a Gacha built from a
 * config opens single boxes and multi-boxes. The fixture seeds the engine's random generator, and
 * some tests replace the static RandomRange hook to choose the draw and record the ranges asked
 * for. Two range rules meet here: a reward's amount includes its upper end, while the box count of
 * a multi-box excludes it. The hook is shared by all boxes, so it is reset after each test.
 */
#include "framework/gacha/gacha.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/random.h"
#include "framework/gacha/gacha_box.h"
#include "framework/gacha/gacha_config_so.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
using ZarnPlugin::BoxData;
using ZarnPlugin::GachaBox;
using ZarnPlugin::GachaConfigSO;
using ZarnPlugin::GachaItem;
using ZarnPlugin::GachaMultiBox;
using ZarnPlugin::Item;

// The type is fixed to "Resource" because these tests tell rewards apart by UID. Amount and
// MaxAmount are the two ends of the range the reward is rolled from.
GachaItem Reward(const std::string& UID, int Amount, int MaxAmount, int Weight) {
    return GachaItem(Item("Resource", UID, Amount, MaxAmount), Weight);
}

class GachaTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the tests that use real draws repeat the same sequence on every run.
        engine::Random::InitState(42);
    }
    void TearDown() override {
        // The stub captures the fixture by pointer; left in the static hook it would outlive the
        // fixture and be called by a later test.
        GachaBox::RandomRange = nullptr;
        EngineTest::TearDown();
    }

    // Every draw is recorded; the weight draw (from 0) answers `weightDraw`, any other the
    // lowest value of its range.
    void StubDraws(int weightDraw) {
        GachaBox::RandomRange = [this, weightDraw](int Min, int Max) {
            draws.emplace_back(Min, Max);
            // weightTotal is read when the draw happens, so a test must set it to the sum of its
            // weights before generating. With a total of 10, a call for 0 to 10 gets weightDraw,
            // and a call starting at 1 gets 1.
            return Min == 0 && Max == weightTotal ? weightDraw : Min;
        };
    }

    ZarnPlugin::Gacha* MakeGacha(const GachaConfigSO& config) {
        auto* gacha = engine::GameObject::Create("Gacha")->AddComponent<ZarnPlugin::Gacha>();
        gacha->Init(&config);
        return gacha;
    }

    int weightTotal = 0;
    std::vector<std::pair<int, int>> draws;
};

TEST_F(GachaTest, TheFirstEntryWhoseRunningTotalExceedsTheDrawWins) {
    GachaBox box;
    box.InitBoxWithData({"B", {Reward("FIRST", 1, 1, 5), Reward("SECOND", 1, 1, 3), Reward("THIRD", 1, 1, 2)}});
    weightTotal = 10;
    // Weights 5, 3 and 2 give running totals 5, 8 and 10. A draw of 4 is below 5 and takes FIRST;
    // 5 is not, but is below 8, and takes SECOND; 9 is below 10 and takes THIRD. The table holds
    // both edges of every band.
    const std::pair<int, const char*> table[] = {{0, "FIRST"},  {4, "FIRST"}, {5, "SECOND"},
                                                 {7, "SECOND"}, {8, "THIRD"}, {9, "THIRD"}};
    for (const auto& [r, expected] : table) {
        StubDraws(r);
        const auto reward = box.GenerateReward();
        ASSERT_TRUE(reward) << r;
        EXPECT_EQ(reward->UID, expected) << r;
        // A generated reward has its range already resolved into Amount, so the upper end is
        // cleared.
        EXPECT_EQ(reward->MaxAmount, 0) << r;
    }
    EXPECT_EQ(draws.front(), std::make_pair(0, 10));  // the weight is drawn over the whole total
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(GachaTest, ARewardsAmountIncludesItsUpperEnd) {
    GachaBox fixed;
    fixed.InitBoxWithData({"B", {Reward("HARD", 2, 2, 1)}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(fixed.GenerateReward()->Amount, 2);

    GachaBox ranged;
    ranged.InitBoxWithData({"B", {Reward("HARD", 1, 3, 1)}});
    std::set<int> seen;
    // With 300 openings over three values, a value missing from the set means its end of the range
    // cannot be drawn. The set comparison also catches a value outside 1 to 3.
    for (const Item& reward : ranged.OpenBox(300)) seen.insert(reward.Amount);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // The widest range an int holds: the upper end still fits.
    GachaBox widest;
    // An exclusive bound one above this maximum does not fit an int, so passing MaxAmount + 1 as
    // an int would overflow.
    widest.InitBoxWithData({"B", {Reward("HARD", std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), 1)}});
    for (int i = 0; i < 50; ++i) EXPECT_GE(widest.GenerateReward()->Amount, std::numeric_limits<int>::max() - 1);
    // And the whole of it draws without overflow (the sanitizer build watches).
    GachaBox whole;
    // This range holds 2^32 values, so even its width is too large for an int.
    whole.InitBoxWithData({"B", {Reward("HARD", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1)}});
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(whole.GenerateReward());
}

TEST_F(GachaTest, WithoutPositiveWeightsTheAuthoredItemComesBackAsItIsWithoutAWeightDraw) {
    const std::vector<std::vector<GachaItem>> boxes = {
        {Reward("A", 3, 7, 0), Reward("B", 4, 9, 0)},
        {Reward("A", 3, 7, 5), Reward("B", 4, 9, -8)},  // a negative total
    };
    for (const auto& rewards : boxes) {
        GachaBox box;
        box.InitBoxWithData({"Z", rewards});
        // No range ends at -1, so the stub answers every draw with its lowest value. The totals
        // are 0 for the first box and 5 - 8 = -3 for the second.
        weightTotal = -1;
        StubDraws(0);
        log->Clear();
        for (int i = 0; i < 3; ++i) {
            const auto reward = box.GenerateReward();
            ASSERT_TRUE(reward);
            // Amount and MaxAmount both keep their authored values here, unlike a weighted reward,
            // whose range is rolled and then cleared.
            EXPECT_TRUE((reward->UID == "A" && reward->Amount == 3 && reward->MaxAmount == 7) ||
                        (reward->UID == "B" && reward->Amount == 4 && reward->MaxAmount == 9));
        }
        EXPECT_EQ(log->Count(LogLevel::Error, "Couldn't generate reward by weight!"), 3);
        // Only the pick among the entries was drawn, never an empty range.
        for (const auto& [Min, Max] : draws) EXPECT_EQ(std::make_pair(Min, Max), std::make_pair(0, 2));
    }
}

TEST_F(GachaTest, OpeningCountsAndMissingThings) {
    GachaBox empty;
    empty.InitBoxWithData({"E", {}});
    EXPECT_FALSE(empty.GenerateReward());
    EXPECT_TRUE(empty.OpenBox(3).empty());
    // One message comes from GenerateReward and three from OpenBox(3), which goes on asking after
    // an empty answer.
    EXPECT_EQ(log->Count(LogLevel::Error, "Rewards are null!"), 4);
    EXPECT_FALSE(empty.GetPossibleRewards());

    GachaConfigSO config;
    config.Boxes = {{"B", {Reward("HARD", 1, 1, 1)}}};
    config.MultiBoxes = {{"M", {Item("", "B", 1, 1)}}};
    ZarnPlugin::Gacha* gacha = MakeGacha(config);
    // A known box opened zero or fewer times gives a list that is present but empty; an unknown id
    // gives no list at all.
    EXPECT_EQ(gacha->OpenBox("B", 0)->size(), 0u);
    EXPECT_EQ(gacha->OpenBox("B", -2)->size(), 0u);
    EXPECT_EQ(gacha->OpenBox("B", 4)->size(), 4u);
    EXPECT_FALSE(gacha->OpenBox("NOPE", 1));
    // Cleared so that the check below covers only the lookups of unknown ids, which must stay
    // silent.
    log->Clear();
    EXPECT_TRUE(gacha->OpenMultiBox("NOPE").empty());
    EXPECT_TRUE(gacha->OpenMultiBox("").empty());
    EXPECT_FALSE(gacha->GetPossibleReward("NOPE"));
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(GachaTest, AMultiBoxCountExcludesItsUpperEnd) {
    GachaConfigSO config;
    config.Boxes = {{"A", {Reward("HARD", 1, 1, 1)}}, {"B", {Reward("ELIXIR", 1, 1, 1)}}};
    config.MultiBoxes = {{"ONCE", {Item("", "A", 1, 1)}}, {"ONE_OR_TWO", {Item("", "A", 1, 3)}}};
    ZarnPlugin::Gacha* gacha = MakeGacha(config);
    std::set<std::size_t> counts;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(gacha->OpenMultiBox("ONCE").size(), 1u);
        // The range 1 to 3 yields one or two openings, never three. The equal ends of ONCE are an
        // empty range by the same rule, yet still open the box once.
        counts.insert(gacha->OpenMultiBox("ONE_OR_TWO").size());
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

TEST_F(GachaTest, AMultiBoxOpensItsBoxesInOrderAndSkipsMissingOnes) {
    GachaConfigSO config;
    config.Boxes = {{"A", {Reward("HARD", 1, 1, 1)}},
                    {"NEST", {GachaItem(Item("LootBox", "INNER", 1, 1), 1)}},
                    {"B", {Reward("ELIXIR", 1, 1, 1)}}};
    config.MultiBoxes = {
        {"OUTER", {Item("", "B", 1, 1), Item("", "MISSING", 1, 1), Item("", "A", 2, 2), Item("", "NEST", 1, 1)}}};
    ZarnPlugin::Gacha* gacha = MakeGacha(config);
    std::vector<std::string> uids;
    for (const Item& reward : gacha->OpenMultiBox("OUTER")) uids.push_back(reward.UID);
    // Rewards are neither merged nor opened: a box inside comes out as the item it is.
    EXPECT_EQ(uids, (std::vector<std::string>{"ELIXIR", "HARD", "HARD", "INNER"}));
}

TEST_F(GachaTest, TheFirstBoxOfAnIdWinsAndInitRebuilds) {
    GachaConfigSO config;
    config.Boxes = {{"B", {Reward("FIRST", 1, 1, 1)}}, {"B", {Reward("SECOND", 1, 1, 1)}}};
    config.OnLoaded();
    ASSERT_TRUE(config.Get("B"));
    EXPECT_EQ(config.Get("B")->RewardsList.front().Item.UID, "FIRST");
    EXPECT_FALSE(config.Get("C"));
    ZarnPlugin::Gacha* gacha = MakeGacha(config);
    EXPECT_EQ(gacha->OpenBox("B", 1)->front().UID, "FIRST");

    GachaConfigSO other;
    other.Boxes = {{"B", {Reward("OTHER", 1, 1, 1)}}};
    // A second Init must replace the earlier boxes. If it only added to them, the first-id-wins
    // rule would still return FIRST.
    gacha->Init(&other);
    EXPECT_EQ(gacha->OpenBox("B", 1)->front().UID, "OTHER");
    // A null config drops the boxes of the previous one, so B is no longer found.
    gacha->Init(nullptr);
    EXPECT_FALSE(gacha->OpenBox("B", 1));

    GachaConfigSO none;
    none.OnLoaded();
    // The count covers the whole test, so it also shows that Init with null did not write this
    // message.
    EXPECT_EQ(log->Count(LogLevel::Error, "GACHA boxes config is empty!"), 1);
    EXPECT_FALSE(none.GetMultiBox(""));
}

TEST_F(GachaTest, PossibleRewardsWidenTheRangeOfARepeatedReward) {
    GachaBox box;
    box.InitBoxWithData({"B", {Reward("HARD", 5, 8, 1), Reward("ELIXIR", 1, 1, 1), Reward("HARD", 2, 6, 1),
                               Reward("HARD", 6, 12, 1)}});
    // HARD appears as 5 to 8, 2 to 6 and 6 to 12; the lowest start and the highest end make 2 to
    // 12. It keeps the place of its first appearance, ahead of ELIXIR.
    const auto possible = box.GetPossibleRewards();
    ASSERT_TRUE(possible);
    ASSERT_EQ(possible->size(), 2u);
    EXPECT_EQ((*possible)[0].UID, "HARD");
    EXPECT_EQ((*possible)[0].Amount, 2);
    EXPECT_EQ((*possible)[0].MaxAmount, 12);
    EXPECT_EQ((*possible)[1].UID, "ELIXIR");
}

}  // namespace
