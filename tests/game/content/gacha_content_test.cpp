// The reward boxes as authored: every box the game hands out exists, every box a multi-box
// opens exists, no box comes back inside itself, and the gift kinds carry their flag. The
// level scene carries both draws.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/gacha/gacha_config_so.h"
#include "framework/lootbox/f_loot_box.h"
#include "framework/numbers/big_num.h"
#include "game/board/bonus_spawner.h"
#include "game/content/main_scene.h"
#include "game/content/progression_parts.h"
#include "game/core/all_levels_so.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/config_asset.h"
#include "game/core/extension_methods.h"
#include "game/core/gacha.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/mine_unlock_reward_so.h"
#include "game/core/obstacles_so.h"
#include "game/core/shop_settings_so.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::LoadConfigAsset;
using ZarnPlugin::GachaConfigSO;
using ZarnPlugin::Item;

// The multi-box the free timed box's template names; the advertisement box opens "ADS".
const std::string FreeBoxMultiBox = Tolvar::Content::FreeBoxTemplate().GACHAuid;

// Each test starts with a freshly loaded box configuration. The other configurations are loaded by
// the tests and helpers that need them.
class GachaContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gacha = LoadConfigAsset<GachaConfigSO>("config/gacha.json");
    }

    // Every loot box the game can give, with where it comes from.
    [[nodiscard]] std::map<std::string, std::string> BoxesTheGameGives() const {
        // The map is keyed by box, and emplace keeps the first entry. A box with several sources
        // is therefore listed once, under the first source found: "ADS" stays the advertisement
        // box even if a shop row sells it too.
        std::map<std::string, std::string> given{{"ADS", "the advertisement box"}, {FreeBoxMultiBox, "the free box"}};
        const auto add = [&](const std::vector<Item>& items, const std::string& where) {
            for (const Item& item : items)
                if (item.Type == "LootBox") given.emplace(item.UID, where);
        };
        const auto levels = LoadConfigAsset<Tolvar::AllLevelsSO>("config/levels.json");
        // Going through pointers lets one loop cover both lists without copying them.
        for (const auto* list : {&levels->Levels, &levels->ProcGeneratedLevels})
            for (const auto& level : *list) {
                // Empty slots in a level list are skipped, and so are levels without initial
                // items.
                if (!level) continue;
                add(level->CompletionReward, "a level's completion reward");
                if (level->InitialItems) add(*level->InitialItems, "a level's initial items");
            }
        const auto shop = LoadConfigAsset<Tolvar::ShopSettingsSO>("config/shop.json");
        for (const auto& row : shop->ShopItems)
            if (row.ItemWithPrice.Data) add({*row.ItemWithPrice.Data}, "shop row " + row.UID);
        const auto mines = LoadConfigAsset<Tolvar::MineUnlockRewardSO>("config/mine_unlock_rewards.json");
        for (const auto& reward : mines->Rewards)
            if (reward) add(reward->Reward, "mine unlock reward " + reward->UID);
        const auto obstacles = LoadConfigAsset<Tolvar::ObstaclesSO>("config/obstacles.json");
        // The upper rank is included: a MaxBoxType of 2 would give ranks 0, 1 and 2, so three
        // boxes.
        for (int rank = 0; rank <= obstacles->MaxBoxType; ++rank)
            given.emplace(Tolvar::ExtensionMethods::BoxType(rank), "a box obstacle");
        // The rewards of every configured box are scanned, whether or not something opens that
        // box, so a stale name in an unused one is caught as well.
        for (const auto& box : gacha->Boxes)
            for (const auto& entry : box.RewardsList)
                if (entry.Item.Type == "LootBox") given.emplace(entry.Item.UID, "box " + box.BoxUID);
        return given;
    }

    std::shared_ptr<GachaConfigSO> gacha;
};

TEST_F(GachaContentTest, EveryBoxTheGameGivesOpensAndEveryBoxItNamesExists) {
    // Only the box configuration has been loaded by this test so far, so an error here comes from
    // before the other configurations are read.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    for (const auto& [uid, where] : BoxesTheGameGives()) EXPECT_TRUE(gacha->GetMultiBox(uid)) << uid << " from " << where;
    for (const auto& multi : gacha->MultiBoxes) {
        // Amount and MaxAmount are the ends of a range. An entry running from 0 to 2 is allowed,
        // but then another entry must start at 1 or more, or the multi-box could yield nothing.
        bool bGivesSomething = false;
        for (const Item& entry : multi.GachaBoxes) {
            EXPECT_TRUE(gacha->Get(entry.UID)) << multi.UID << " opens " << entry.UID;
            EXPECT_LE(entry.Amount, entry.MaxAmount) << multi.UID << "/" << entry.UID;
            bGivesSomething = bGivesSomething || entry.Amount >= 1;
        }
        EXPECT_TRUE(bGivesSomething) << multi.UID << " can open empty";
    }
    const std::set<std::string> resources{"HARD", "ELIXIR", "TIME"};
    for (const auto& box : gacha->Boxes) {
        EXPECT_EQ(gacha->Get(box.BoxUID), &*gacha->Table.Find(box.BoxUID)) << "duplicate box " << box.BoxUID;
        // An empty list ends the test here, while the checks on single entries below carry on and
        // report each bad one.
        ASSERT_FALSE(box.RewardsList.empty()) << box.BoxUID;
        for (const auto& entry : box.RewardsList) {
            const Item& item = entry.Item;
            // An entry with no positive weight would have no share in a weighted draw.
            EXPECT_GT(entry.Weight, 0) << box.BoxUID << "/" << item.UID;
            EXPECT_GE(item.Amount, 1) << box.BoxUID << "/" << item.UID;
            EXPECT_LE(item.Amount, item.MaxAmount) << box.BoxUID << "/" << item.UID;
            // A resource must be in the set above, so Resource/HARD passes and Resource/SOFT
            // fails. A card needs only the right prefix. A loot box passes under any name here,
            // because the first loop has already looked up each one.
            const bool known = (item.Type == "Resource" && resources.contains(item.UID)) || item.Type == "LootBox" ||
                               (item.Type == "Card" && item.UID.starts_with("Profit_Mine_"));
            EXPECT_TRUE(known) << box.BoxUID << " gives " << item.Type << "/" << item.UID;
        }
    }
}

// Walks depth first from each multi-box. One that holds no further boxes has depth 0, and each
// level of nesting adds 1. If A holds B and B holds nothing, B gets 0 and A gets 1. If B also held
// A, the walk would meet A while it is still marked -1 and report the path A, B, A.
TEST_F(GachaContentTest, NoChainOfBoxesInsideBoxesComesBackToItself) {
    // multi-box -> the boxes it opens -> the loot boxes they give -> their multi-boxes ...
    std::map<std::string, std::set<std::string>> inside;
    // The middle layer is folded away, so each link leads straight from a multi-box to the loot
    // boxes it can give. A name with no box behind it is skipped, since the test above reports it.
    // The set keeps a target reached by several ways only once.
    for (const auto& multi : gacha->MultiBoxes)
        for (const Item& entry : multi.GachaBoxes)
            if (const auto* box = gacha->Get(entry.UID))
                for (const auto& reward : box->RewardsList)
                    if (reward.Item.Type == "LootBox") inside[multi.UID].insert(reward.Item.UID);
    std::map<std::string, int> depth;  // -1 while being visited
    // A lambda can't name itself through auto, so it is held in a std::function and captured by
    // reference for the recursive call.
    std::function<int(const std::string&, std::vector<std::string>&)> Depth = [&](const std::string& uid,
                                                                                  std::vector<std::string>& path) {
        path.push_back(uid);
        // A finished multi-box returns its stored depth without being walked again. One still in
        // progress is a loop, and returning 0 for it lets the walk finish so that other loops are
        // reported too.
        if (const auto seen = depth.find(uid); seen != depth.end()) {
            if (seen->second < 0) ADD_FAILURE() << "loop: " << testing::PrintToString(path);
            path.pop_back();
            return std::max(seen->second, 0);
        }
        // The mark must be set before the recursion, or a loop would never be recognised and the
        // calls would not end.
        depth[uid] = -1;
        int deepest = 0;
        // Indexing adds an empty set for a name that has none. The recursive calls may add such
        // entries during this loop, which is allowed because inserting into a std::map leaves
        // references to its other elements valid.
        for (const std::string& next : inside[uid]) deepest = std::max(deepest, Depth(next, path) + 1);
        depth[uid] = deepest;
        // Both ways out take off the name pushed at the start, so the path holds just the chain
        // now being walked.
        path.pop_back();
        return deepest;
    };
    for (const auto& multi : gacha->MultiBoxes) {
        std::vector<std::string> path;
        // The limit itself is already too deep, as the comparison is strict. Stored depths carry
        // over from one start to the next, while the path begins empty.
        EXPECT_LT(Depth(multi.UID, path), Tolvar::GameMode::MaxLootBoxDepth) << multi.UID;
    }
    EXPECT_FALSE(inside.empty());  // the mystery box does hold boxes
}

TEST_F(GachaContentTest, GiftKindsAreFreeOrForAnAdvertisement) {
    const auto bonuses = LoadConfigAsset<Tolvar::BonusesConfigSO>("config/bonuses.json");
    ASSERT_TRUE(bonuses->GiftContent);
    const auto* gifts = bonuses->GiftContent->Get("DEFAULT");
    ASSERT_TRUE(gifts);
    const std::set<std::string> kinds{"SOFT", "HARD", "ELIXIR", "TIME", "UNIT", "BOMB"};
    // Amount serves as a flag here, not as a quantity. Each entry has equal ends, both 0 or both
    // 1, so a draw within that range can't change the flag. The final comparison fails if the
    // table holds entries of one kind alone.
    std::set<int> flags;
    for (const auto& entry : gifts->RewardsList) {
        EXPECT_TRUE(kinds.contains(entry.Item.UID)) << entry.Item.UID;
        EXPECT_GT(entry.Weight, 0) << entry.Item.UID;
        EXPECT_EQ(entry.Item.Amount, entry.Item.MaxAmount) << entry.Item.UID;
        EXPECT_TRUE(entry.Item.Amount == 0 || entry.Item.Amount == 1) << entry.Item.UID;
        flags.insert(entry.Item.Amount);
    }
    EXPECT_EQ(flags, (std::set<int>{0, 1}));
}

TEST_F(GachaContentTest, TheLevelSceneDrawsRewardsAndGiftsFromTheAuthoredBoxes) {
    // The scene is loaded by name, so it has to be registered first.
    Tolvar::Content::RegisterMainScene();
    engine::SceneManager::LoadSceneNow("Main");
    auto* mode = engine::FindObjectOfType<Tolvar::GameMode>();
    ASSERT_TRUE(mode);
    // Set after loading but before the first frame, so the level starts up with this index.
    mode->LevelIndex = 4;  // the bonuses' unlock level
    // Start-up takes several frames. The loop stops as soon as the level runs and gives up after
    // 300, and the assertion below tells the two endings apart.
    for (int frame = 0; frame < 300 && !(mode->GState && mode->GState->bRunnnig); ++frame) Frame();
    ASSERT_TRUE(mode->GState && mode->GState->bRunnnig);

    // The cast also checks that the scene carries this very kind of spawner, not just something in
    // its place.
    auto* spawner = dynamic_cast<Tolvar::BonusSpawner*>(mode->Bonuses.Get());
    ASSERT_TRUE(spawner);
    EXPECT_TRUE(spawner->enabled());
    ASSERT_TRUE(spawner->GiftContent);
    std::optional<Item> gift;
    std::optional<ZarnPlugin::BigNum> soft;
    // Repeating the draw gives different gift kinds a chance to come up. Each result must be
    // either a soft currency amount or an item with a name.
    for (int i = 0; i < 20; ++i) {
        spawner->GetGift(gift, soft);
        ASSERT_TRUE(gift);
        EXPECT_TRUE(soft || !gift->UID.empty());
    }

    ASSERT_TRUE(dynamic_cast<Tolvar::Gacha*>(mode->GACHA.Get()));
    std::vector<std::string> opened;
    // The listener must be in place before the box is granted, because the results are read right
    // after ItemDelta with no frame in between.
    mode->EventOnGachaBoxOpen.Add([&](const std::string& uid, const std::vector<Item>&) { opened.push_back(uid); });
    mode->ItemDelta(Item("LootBox", "MYSTERY", 1));
    // At least two events means the box itself and one inside it. The outer box reports last, so
    // its name closes the list.
    ASSERT_GE(opened.size(), 2u);  // the boxes inside open first
    EXPECT_EQ(opened.back(), "MYSTERY");
    // The event alone would not show that the rewards arrived, so the player's stock is read as
    // well.
    EXPECT_GT(mode->GState->Items->Get("Resource", "HARD")->Amount, 0);
}

}  // namespace
