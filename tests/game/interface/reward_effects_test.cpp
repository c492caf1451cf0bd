// Rewards that fly to their counters: how many icons a reward sends and where, when each lands,
// the bunch's end, the counter's pulse, and the amount label.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/pool/the_object_pool.h"
#include "game/content/reward_effect_prefabs.h"
#include "game/core/extension_methods.h"
#include "game/interface/ui_add_item_vfx.h"
#include "game/interface/ui_res_vfx.h"
#include "game/interface/ui_res_vfx_bunch.h"
#include "game/interface/ui_upper_ress.h"
#include "hud_fixture.h"

namespace {

using ZarnPlugin::Item;
using ZarnPlugin::TheObjectPool;

// Runs reward effects on a HUD that has not begun, with an object pool made from the game's own
// rows. Icons in flight are missing from the pool's free list, so the tests read flights and
// landings as a drop and a rise in FreeIcons, while Bunches counts the groups still under the HUD.
class RewardEffectsTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        {
            engine::BuildScope scope;
            auto* pool = engine::GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>();
            pool->Pools = Tolvar::Content::RewardEffectPoolRows();
        }
        // Drops whatever building the pool logged, so that a test can ask for an empty log and
        // mean its own effects.
        log->Clear();
    }
    // Icons free to be taken. The lookup by tag throws if the pool rows lack the icons.
    static int FreeIcons() {
        return static_cast<int>(TheObjectPool::I().PoolDict.at(Tolvar::UIResVFXBunch::IconTag).AvailableObjects.size());
    }
    // Inactive bunches count too, so 0 means they have left the HUD and are not just hidden.
    [[nodiscard]] int Bunches() const {
        return static_cast<int>(hud->GetComponentsInChildren<Tolvar::UIResVFXBunch>(true).size());
    }
    // The transform that pulses. Any uid other than SOFT or HARD falls to the elixir counter.
    engine::Transform& Counter(const std::string& uid) const {
        Tolvar::UIUpperRess& bar = *hud->UIUpperRess;
        Tolvar::UIResView* view = uid == "SOFT" ? bar.GoldRes.Get() : uid == "HARD" ? bar.HardRes.Get() : bar.ElixirRes.Get();
        return view->ResIcons->transform();
    }
};

TEST_F(RewardEffectsTest, ARewardSendsItsIconsToItsOwnCounter) {
    struct Case {
        Item item;
        int icons;
        const char* counter;
        const char* sprite;
    };
    // The amount sets the number of icons up to a limit: 3 sends 3, 500 sends 12 and 0 sends none.
    // The picture's address is the item's type and UID.
    const Case cases[] = {
        {Item("Resource", "HARD", 500), 12, "HARD", "Resource/HARD.png"},
        {Item("Resource", "ELIXIR", 3), 3, "ELIXIR", "Resource/ELIXIR.png"},
        {Item("LootBox", "RARE", 1), 1, "ELIXIR", "LootBox/RARE.png"},  // neither gems nor coins
        {Item("Resource", "HARD", 0), 0, "HARD", ""},
    };
    const int free = FreeIcons();
    for (const Case& c : cases) {
        hud->SetResVFXForItem({0, 0, 0}, c.item, 1);
        const auto bunches = hud->GetComponentsInChildren<Tolvar::UIResVFXBunch>(true);
        EXPECT_EQ(FreeIcons(), free - c.icons) << c.item.UID;
        if (c.icons > 0) {
            ASSERT_EQ(bunches.size(), 1u) << c.item.UID;
            EXPECT_EQ(bunches[0]->Address, c.sprite);
        }
        // Long enough for the fullest bunch, whose twelfth icon lands at 1.83 s, so the next case
        // starts with a full pool.
        Advance(3);
        EXPECT_EQ(FreeIcons(), free) << c.item.UID;
        EXPECT_EQ(Bunches(), 0) << c.item.UID;
    }
    // A soft reward has no item amount to count by and sends 10 icons.
    hud->SetResVFXForBigNum({0, 0, 0});
    EXPECT_EQ(FreeIcons(), free - 10);
}

// Twelve icons start 0.08 s apart, from 0 to 0.88 s, and each flies for 0.95 s. The waits add up
// to 0.9, 1.0, 1.8, 1.85, 1.87 and 2.02 s; the second icon lands at 1.03 s and the eleventh at
// 1.75 s, which fixes the counts between.
TEST_F(RewardEffectsTest, IconsStartAStepApartAndLandInTheirOrderThenTheBunchGoes) {
    const int free = FreeIcons();
    hud->SetResVFXForItem({0, 0, 0}, Item("Resource", "HARD", 500), 1);
    Advance(0.9, 100);
    EXPECT_EQ(FreeIcons(), free - 12);  // none has landed yet
    Advance(0.1, 100);
    EXPECT_EQ(FreeIcons(), free - 11);  // the first, 0.95 s after it started
    Advance(0.8, 100);
    EXPECT_EQ(FreeIcons(), free - 1);   // the last started at 0.88 s and lands at 1.83 s
    // The bunch has to outlive its last icon, which is still in the air here.
    EXPECT_EQ(Bunches(), 1);
    Advance(0.05, 100);
    EXPECT_EQ(FreeIcons(), free);
    Advance(0.02, 100);
    EXPECT_EQ(Bunches(), 0);
    Advance(0.15, 100);
    EXPECT_EQ(Counter("HARD").localScale, engine::Vector3::one());  // the last pulse has settled
}

TEST_F(RewardEffectsTest, EveryLandingRestartsTheCountersPulseFromRest) {
    engine::Transform& counter = Counter("ELIXIR");
    // A size far from rest, as if an earlier pulse were still running. Starting the next pulse
    // from it would let quick landings build on each other and leave the counter at the wrong
    // size.
    counter.localScale = {3, 3, 3};
    Tolvar::UIResVFX::DoPunchScale(&counter);
    EXPECT_EQ(counter.localScale, engine::Vector3::one());
    Advance(0.05, 100);
    EXPECT_NE(counter.localScale, engine::Vector3::one());
    Tolvar::UIResVFX::DoPunchScale(&counter);
    EXPECT_EQ(counter.localScale, engine::Vector3::one());
    Advance(0.2, 100);
    EXPECT_EQ(counter.localScale, engine::Vector3::one());
}

TEST_F(RewardEffectsTest, TheAmountLabelShowsTimeAsTimeAndGoesBackAfterItsAnimation) {
    hud->ShowAddAmountVFX(Item("Resource", "TIME", 3600), {0, 0, 0});
    auto* label = hud->GetComponentInChildren<Tolvar::UIAddItemVFX>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->AmountLabel->text, Tolvar::ExtensionMethods::GetRemainedTime(3600));
    hud->ShowAddAmountVFX(Item("Resource", "HARD", 25), {0, 0, 0});
    // Two labels are out at once here, and taking the second from the pool must not log a
    // complaint.
    EXPECT_TRUE(log->Entries().empty());
    Advance(2.1);
    EXPECT_EQ(hud->GetComponentInChildren<Tolvar::UIAddItemVFX>(), nullptr);  // both back in the pool
}

}  // namespace
