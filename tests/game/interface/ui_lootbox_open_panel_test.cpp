// The loot-box opening panel tap by tap, and how a completed level ends through it: once when
// the panel closes, and once even when no panel can be spawned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/panel.h"
#include "game/content/lootbox_panel_prefab.h"
#include "game/interface/ui_card_view.h"
#include "game/interface/ui_lootbox_open_panel.h"
#include "hud_fixture.h"

namespace {

using Tolvar::UILootboxOpenPanel;
using ZarnPlugin::Item;

class LootboxPanelTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The opener finds its panel by prefab reference, so the prefab is registered before any
        // box event is raised.
        Tolvar::Content::RegisterLootboxPanelPrefab();
        // A level that ends loads "Main"; the registered callback only counts those loads, so
        // levelLoads tells how many times the level was ended.
        engine::SceneManager::RegisterScene("Main", [this] { ++levelLoads; });
        mode->GState->bRunnnig = true;  // a level in play
        hud->BeginPlay();
    }
    // Raises the box event with rewards that alternate ELIXIR and HARD in amounts 10, 11, 12 and
    // so on, then gives the panel two frames to appear. Returns the last panel found under
    // UIPanels, or null when none was made, so callers assert before using it.
    UILootboxOpenPanel* Open(const std::string& uid, int rewards) {
        std::vector<Item> reward;
        for (int i = 0; i < rewards; ++i) reward.emplace_back("Resource", i % 2 ? "HARD" : "ELIXIR", 10 + i);
        hud->EventOnGachaBoxOpen(uid, reward);
        Frame();
        Frame();
        auto panels = hud->UIPanels->gameObject().GetComponentsInChildren<UILootboxOpenPanel>();
        return panels.empty() ? nullptr : panels.back();
    }
    void EndsOnceWithoutPanels();
    // Reads "off" when the label is disabled, so text left over in a hidden label cannot pass for
    // a live count.
    static std::string Counter(const UILootboxOpenPanel& p) {
        return p.CardsAmountText->enabled() ? p.CardsAmountText->text : "off";
    }

    int levelLoads = 0;
};

TEST_F(LootboxPanelTest, RewardsAreRevealedTapByTapThenGatheredThenClosed) {
    struct Case {
        int rewards;
        std::vector<std::string> counters;  // after the opening and after each further reveal
    };
    // The counter gives the rewards still to come after the one on display. Three rewards read 2,
    // then 1, and the label goes off with the last; a single reward never shows a count.
    const Case cases[] = {{1, {"off"}}, {3, {"2", "1", "off"}}};
    for (const Case& c : cases) {
        UILootboxOpenPanel* panel = Open("COMMON", c.rewards);
        ASSERT_NE(panel, nullptr) << c.rewards;
        // The raw pointer dangles once the panel is destroyed, so the reference is what the final
        // check looks at.
        const engine::Ref<UILootboxOpenPanel> alive(panel);
        EXPECT_EQ(panel->CardsAmountText->text, std::to_string(c.rewards));
        EXPECT_EQ(panel->LootboxNameText->text, "SID_COMMON_BOX");
        int taps = 1;
        panel->OnOverlayClick();
        EXPECT_EQ(panel->Step, 0) << "the opening plays first";
        EXPECT_FALSE(panel->InnerCGroup->interactable);
        Advance(1.2);  // the opening, then the first slide
        EXPECT_TRUE(panel->InnerCGroup->interactable);
        // The opening brings out the first reward by itself, so only later reveals cost a tap.
        // Index runs one ahead of the reward shown: reveal 0 leaves it at 1.
        for (std::size_t shown = 0; shown < c.counters.size(); ++shown) {
            if (shown > 0) {
                panel->OnOverlayClick();
                ++taps;
                Advance(0.4);
            }
            EXPECT_EQ(Counter(*panel), c.counters[shown]) << c.rewards << " rewards, reveal " << shown;
            EXPECT_EQ(panel->Index, static_cast<int>(shown) + 1);
        }
        auto* views = panel->CardsOffsetParent.Get();
        ASSERT_EQ(views->childCount(), c.rewards);
        EXPECT_FLOAT_EQ(views->GetChild(c.rewards - 1)->localPosition.x, 0) << "the last reward is on display";

        panel->OnOverlayClick();  // the grid
        ++taps;
        // Index -1 marks the gathered state, in which the cards have left the sliding row and all
        // sit in the grid.
        EXPECT_EQ(panel->Index, -1);
        EXPECT_EQ(panel->CardsGridParent->childCount(), c.rewards);
        EXPECT_EQ(views->childCount(), 0);
        const int step = panel->Step;
        panel->OnOverlayClick();  // during the fade: nothing, not even a step
        EXPECT_EQ(panel->Step, step);
        Advance(0.6);
        EXPECT_FLOAT_EQ(panel->CardsGridParent->GetComponent<engine::CanvasGroup>()->alpha, 1);
        panel->OnOverlayClick();
        ++taps;
        // One tap opens, one reveals each reward after the first, one gathers and one closes: 1 +
        // (n - 1) + 1 + 1 = n + 2, so 5 for three rewards. The ignored tap during the fade is not
        // counted.
        EXPECT_EQ(taps, c.rewards + 2);
        Advance(1);
        EXPECT_FALSE(alive) << c.rewards << ": the last tap closes the panel";
    }
    EXPECT_EQ(levelLoads, 0) << "boxes opened during play end nothing";
}

TEST_F(LootboxPanelTest, TheAdvertisementBoxIsACommonChestWithItsAuthoredPicture) {
    UILootboxOpenPanel* panel = Open("ADS", 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LootboxNameText->text, "SID_COMMON_BOX");
    EXPECT_EQ(panel->LootboxImage->sprite, "UI/LootBoxDefault");
}

TEST_F(LootboxPanelTest, ClosingAfterACompletedLevelEndsItOnceForEveryBox) {
    Open("COMMON", 1);
    Open("RARE", 1);
    // Both panels are fetched anew because each has to be closed separately, and both must exist
    // before the level is completed.
    std::vector<UILootboxOpenPanel*> panels = hud->UIPanels->gameObject().GetComponentsInChildren<UILootboxOpenPanel>();
    ASSERT_EQ(panels.size(), 2u);
    UILootboxOpenPanel* first = panels[0];
    UILootboxOpenPanel* second = panels[1];
    mode->GState->EndPlay();  // the level is complete
    first->Close();
    second->Close();
    Advance(1);
    EXPECT_EQ(levelLoads, 1);
}

// Two boxes of a completed level, neither of which gets its panel: the level ends once.
void LootboxPanelTest::EndsOnceWithoutPanels() {
    mode->GState->EndPlay();
    hud->EventOnGachaBoxOpen("COMMON", {Item("Resource", "HARD", 5)});
    hud->EventOnGachaBoxOpen("RARE", {Item("Resource", "HARD", 5)});
    Advance(1);
    EXPECT_EQ(levelLoads, 1);
}

TEST_F(LootboxPanelTest, ACompletedLevelWhoseBoxPanelIsMissingStillEndsOnce) {
    // Nothing is registered under this path, so the load yields no panel at all.
    hud->UILootboxOpenPanelRef = "Assets/Test/Missing.prefab";
    EndsOnceWithoutPanels();
}

TEST_F(LootboxPanelTest, ACompletedLevelWhoseBoxPanelIsAnotherKindStillEndsOnce) {
    hud->UILootboxOpenPanelRef = "Assets/Test/Other.prefab";
    // Here the load succeeds but the object carries only the base Panel, so the lookup for a
    // loot-box panel has to fail without leaving the level unfinished.
    engine::Assets::RegisterPrefab(hud->UILootboxOpenPanelRef,
                                   [](engine::GameObject& go) { go.AddComponent<ZarnPlugin::Panel>(); });
    EndsOnceWithoutPanels();
}

}  // namespace
