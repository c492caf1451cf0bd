// The free box's chest on the HUD and the box information pop-up: what the chest shows in each
// state, what a tap on it does, and the ranges the pop-up reads out of the reward boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/gacha/gacha_config_so.h"
#include "framework/time/timer_format.h"
#include "game/content/box_view_prefabs.h"
#include "game/core/extension_methods.h"
#include "game/interface/hud_fixture.h"
#include "game/interface/ui_ad_chest_view.h"
#include "game/interface/ui_box_info_panel.h"
#include "game/interface/ui_mini_card_view.h"
#include "game/interface/ui_upper_ress.h"
#include "game/progression/ads_manager.h"
#include "game/progression/user_box_timer.h"
#include "support/scripted_ads.h"

namespace {

using hudtest::StandInPanel;
using ZarnPlugin::FLootBox;
using ZarnPlugin::Item;
using EState = FLootBox::EState;

// Test double for the information panel: it drops the action, price and text it is given and
// records just the id, which is enough to tell which box the chest asked about.
struct InfoPanel final : StandInPanel<Tolvar::IUIBoxInfoPanel> {
    // Static because the prefab creates the panel, so the test has no instance to hand a list to.
    // SetUp points it at the fixture's vector; while it is null, Init records nothing.
    static inline std::vector<std::string>* Opened = nullptr;
    void Init(const std::string& id, std::function<void()>, const Item*, const std::string&) override {
        if (Opened) Opened->push_back(id);
    }
};

// A multi-box of 10-20 elixir, 2-4 cards and two guaranteed card boxes, 1-1 and 0-2, and one
// box no configuration has.
std::shared_ptr<ZarnPlugin::GachaConfigSO> Gacha() {
    auto config = std::make_shared<ZarnPlugin::GachaConfigSO>();
    const auto box = [](const std::string& id, std::vector<ZarnPlugin::GachaItem> rewards) {
        return ZarnPlugin::BoxData{id, std::move(rewards)};
    };
    // ELIXIR holds two overlapping rewards, 12-20 and 10-15, so its range has to take the lowest
    // minimum from one and the highest maximum from the other: 10-20.
    config->Boxes = {box("ELIXIR", {{Item("Resource", "ELIXIR", 12, 20), 3}, {Item("Resource", "ELIXIR", 10, 15), 1}}),
                     box("CARDS", {{Item("Card", "A", 1, 2), 1}}), box("ONE", {{Item("Card", "B", 1, 1), 1}}),
                     box("UPTO", {{Item("Card", "C", 0, 1), 1}})};
    // The box counts scale the ranges inside. Two CARDS boxes of 1-2 cards give 2-4, and one to
    // two UPTO boxes of 0-1 give 0*1 to 1*2, which is 0-2.
    config->MultiBoxes = {{"RARE",
                           {Item("Box", "ELIXIR", 1, 1), Item("Box", "CARDS", 2, 2), Item("Box", "ONE", 1, 1),
                            Item("Box", "UPTO", 1, 2)}},
                          {"ODD", {Item("Box", "ELIXIR", 1, 1), Item("Box", "NOWHERE", 3, 5)}}};
    config->OnLoaded();
    return config;
}

class BoxViewsTest : public hudtest::HudTest {
protected:
    // The base SetUp comes first because root, mode and the HUD holding the chest come from it.
    // The timer is handed to the mode before the closing Frame, so components that update in that
    // frame find it.
    void SetUp() override {
        HudTest::SetUp();
        Tolvar::Configs::I().GachaData = Gacha();
        timer = engine::GameObject::Create("UserBoxTimer", root)->AddComponent<Tolvar::UserBoxTimer>();
        mode->UserBoxTimer = timer;
        chest = engine::FindObjectOfType<Tolvar::UIAdChestView>();
        InfoPanel::Opened = &opened;
        Frame();
    }
    // The static pointer is cleared before the base tears the scene down, since the vector it
    // points at dies with this fixture.
    void TearDown() override {
        InfoPanel::Opened = nullptr;
        HudTest::TearDown();
    }
    // A free box 600 seconds into a 3600 second wait. The progress is given both as the amount and
    // as a time label 600 seconds back, yet it counts once: the chest has to show 3000 left, not
    // 2400.
    std::shared_ptr<FLootBox> Box(EState state) {
        auto box = std::make_shared<FLootBox>();
        box->UID = "FREE_BOX";
        box->GACHAuid = "FREE";
        box->State = state;
        box->OpenConditions = Item("", "", 600, 3600);
        box->TimeLabel = engine::Clock::Current().UtcNow().AddSeconds(-600);
        return box;
    }
    // A running cooldown is stamped with the current time, so all 300 seconds are left. The
    // minimum date puts the last advertisement so far back that the cooldown is long over.
    void Cooldown(bool bRunning) {
        Tolvar::Configs::I().General->AdBoxCooldown = 300;
        timer->AdBoxDT = bRunning ? engine::Clock::Current().UtcNow() : engine::DateTime::MinValue();
    }

    Tolvar::UserBoxTimer* timer = nullptr;
    Tolvar::UIAdChestView* chest = nullptr;
    std::vector<std::string> opened;
};

TEST_F(BoxViewsTest, TheChestShowsEachStateOfTheFreeBox) {
    ASSERT_TRUE(chest);
    struct Case {
        const char* label;
        bool bBox;
        EState state;
        bool bCooldown;
        bool open, timers, ads, pulse;
    };
    // The pulse marks that a tap gains something: a ready box or a ready advertisement. The last
    // two rows differ just in the cooldown, so the pulse alone may change between them.
    const Case cases[] = {
        {"no box yet", false, EState::NONE, false, false, false, false, false},
        {"ready", true, EState::READY_TO_OPEN, false, true, false, false, true},
        {"filling, advertisement ready", true, EState::OPENING, false, false, true, true, true},
        {"filling, advertisement cooling down", true, EState::OPENING, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Cooldown(c.bCooldown);
        chest->OnBoxUpdated(c.bBox ? Box(c.state) : nullptr);
        EXPECT_EQ(chest->OpenText->activeSelf(), c.open);
        EXPECT_EQ(chest->TimerTexts->activeSelf(), c.timers);
        EXPECT_EQ(chest->AdsView->activeSelf(), c.ads);
        EXPECT_EQ(chest->CanTake_Animator->enabled(), c.pulse);
        // The frame colour goes with the pulse: palette entry 0 while there is something to take,
        // entry 1 otherwise.
        EXPECT_EQ(chest->FrameImage->color, chest->ColorsPalette[c.pulse ? 0 : 1]);
    }
    // Both countdowns are checked together: 3600 - 600 = 3000 seconds for the box and the full 300
    // for the advertisement.
    Cooldown(true);
    chest->OnBoxUpdated(Box(EState::OPENING));
    EXPECT_EQ(chest->TimerText->text, ZarnPlugin::TimerFormat::ShortTime(3000));
    EXPECT_EQ(chest->AdsText->text, ZarnPlugin::TimerFormat::ShortTime(300));
}

TEST_F(BoxViewsTest, TappingTheChestOpensTheReadyBoxPlaysTheAdvertisementOrShowsWhatTheBoxHolds) {
    engine::Assets::RegisterPrefab(Tolvar::Content::UIBoxInfoPanelAddress,
                                   [](engine::GameObject& go) { go.AddComponent<InfoPanel>(); });
    // Filling while the advertisement cools down: the information of the box's multi-box.
    Cooldown(true);
    // The timer and the chest share one box object, so later changes made through the timer's
    // pointer reach the chest's box too.
    timer->Box = Box(EState::OPENING);
    chest->OnBoxUpdated(timer->Box);
    chest->OnBoxClick();
    Advance(0.2);
    // The panel gets the box's GACHAuid, FREE, which names the multi-box, and not its UID,
    // FREE_BOX.
    EXPECT_EQ(opened, (std::vector<std::string>{"FREE"}));

    // Filling with the advertisement ready, but none can play: the chest takes taps again.
    Cooldown(false);
    // The same box is sent again so that the chest looks at the changed cooldown before the tap.
    chest->OnBoxUpdated(timer->Box);
    chest->OnBoxClick();
    EXPECT_TRUE(chest->BoxButton->interactable);
    // The advertisements are scripted from here on: the network is initialised after the script is
    // installed, and one is reported as loaded before the tap that plays it.
    auto& ads = testsupport::ScriptedAds::Install();
    Tolvar::AdsManager::I().InitAdNetwork();
    Frame();
    ads.Loaded();
    chest->OnBoxClick();
    EXPECT_FALSE(chest->BoxButton->interactable) << "no second tap while it plays";
    ads.WatchToTheEnd();
    EXPECT_TRUE(chest->BoxButton->interactable);
    // Cooldown(false) left the minimum date here, so a different value proves that watching to the
    // end started a new cooldown.
    EXPECT_NE(timer->AdBoxDT, engine::DateTime::MinValue()) << "the advertisement box was opened";
    EXPECT_EQ(opened.size(), 1u);

    // Ready: the box opens and starts filling again.
    timer->Box->State = EState::READY_TO_OPEN;
    // The state was changed in place, which tells the chest nothing, so the update is sent by
    // hand.
    chest->OnBoxUpdated(timer->Box);
    chest->OnBoxClick();
    EXPECT_EQ(timer->Box->State, EState::OPENING);
    // The amount drops from 600 to 0: the new wait starts from the beginning and does not keep the
    // old progress.
    EXPECT_EQ(timer->Box->OpenConditions->Amount, 0);

    chest->OnBoxUpdated(nullptr);
    chest->OnBoxClick();  // nothing to take
    EXPECT_EQ(opened.size(), 1u);
}

// The chest may be enabled before the timer has a box. It must then pick the box up on a later
// frame without an event, or a resumed box would stay invisible.
TEST_F(BoxViewsTest, TheChestShowsTheBoxOnceTheBoxTimerHasStarted) {
    chest->gameObject().SetActive(false);
    chest->gameObject().SetActive(true);  // enabled before the timer has its box
    Frame();
    EXPECT_FALSE(chest->MyBox);
    timer->Box = Box(EState::OPENING);  // a resumed box raises nothing
    Frame();
    EXPECT_EQ(chest->MyBox, timer->Box);
    EXPECT_TRUE(chest->TimerTexts->activeSelf());
}

TEST_F(BoxViewsTest, RangesComePerBoxAndABoxNoConfigurationHasGivesItsMarker) {
    using engine::Vector2Int;
    EXPECT_EQ(*Tolvar::ExtensionMethods::MultiBoxMinMaxRewardAmount("RARE"),
              (std::vector<Vector2Int>{{10, 20}, {2, 4}, {1, 1}, {0, 2}}));
    // For NOWHERE there is no reward to read, so the pair keeps a marker minimum of 999999 times
    // the lower count 3, or 2999997, and a maximum of 0. A minimum above the maximum tells it from
    // a real range.
    EXPECT_EQ(*Tolvar::ExtensionMethods::MultiBoxMinMaxRewardAmount("ODD"),
              (std::vector<Vector2Int>{{10, 20}, {999999 * 3, 0}}));
    // An unknown multi-box gives an empty list, while a missing configuration gives null, so
    // callers have to check the pointer before they read the list.
    EXPECT_TRUE(Tolvar::ExtensionMethods::MultiBoxMinMaxRewardAmount("NONE")->empty());
    Tolvar::Configs::I().GachaData.reset();
    EXPECT_FALSE(Tolvar::ExtensionMethods::MultiBoxMinMaxRewardAmount("RARE"));
}

TEST_F(BoxViewsTest, TheInformationPopUpReadsTheRangesWithOrWithoutPriceAndAction) {
    Tolvar::Content::RegisterBoxViewPrefabs();
    int clicks = 0;
    const Item price("Resource", "HARD", 40);
    // The click counter and the price are locals passed by reference and by pointer; both outlive
    // the pop-ups' use of them in this test.
    hud->ShowBoxInfoPanel("RARE", [&clicks] { ++clicks; }, &price, "");
    hud->ShowBoxInfoPanel("RARE", nullptr, nullptr, "");
    Advance(0.2);
    auto panels = engine::FindObjectsOfType<Tolvar::UIBoxInfoPanel>();
    ASSERT_EQ(panels.size(), 2u);
    // The search promises no order, so the pop-up with a button is moved to the front: panels[0]
    // has the price and action, panels[1] has neither.
    if (panels[0]->MainButton->gameObject().activeSelf() == false) std::swap(panels[0], panels[1]);
    for (Tolvar::UIBoxInfoPanel* p : panels) {
        EXPECT_EQ(p->ElixirAmount->text, "10 - 20");
        // The card total adds the three card ranges: 2 + 1 + 0 = 3 at least and 4 + 1 + 2 = 7 at
        // most. The elixir range stays out of it.
        EXPECT_EQ(p->CardsAmount->text, "3 - 7");
        EXPECT_TRUE(p->ContainsAtLeast->activeSelf());
        // The small views list just ONE and UPTO, the boxes after the elixir and card boxes, so
        // the third view has nothing to show and is hidden.
        EXPECT_EQ(p->UIMiniCardViews[0]->CardsAmount->text, "1-1");
        EXPECT_EQ(p->UIMiniCardViews[1]->CardsAmount->text, "0-2");
        EXPECT_FALSE(p->UIMiniCardViews[2]->gameObject().activeSelf());
        EXPECT_EQ(p->Title->text, "SID_RARE_BOX");
    }
    EXPECT_TRUE(panels[0]->HardView->gameObject().activeSelf());
    EXPECT_FALSE(panels[0]->ClaimText->gameObject().activeSelf());
    EXPECT_FALSE(panels[1]->MainButton->gameObject().activeSelf()) << "no action, no button";
    EXPECT_TRUE(panels[1]->ClaimText->gameObject().activeSelf()) << "no price: the claim text";
    EXPECT_EQ(panels[1]->ClaimText->text, "SID_CLAIM_ACTIVATE");
    Advance(1);
    panels[0]->MainButton->Press();
    EXPECT_EQ(clicks, 1);
    // The pressed pop-up needs time to go away. The other one stays, which shows that the action
    // closes its own pop-up alone.
    Advance(1.5);
    EXPECT_EQ(engine::FindObjectsOfType<Tolvar::UIBoxInfoPanel>().size(), 1u) << "the action closes its pop-up";
}

}  // namespace
