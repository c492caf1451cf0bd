// The boost offer: its caption and bar for the time left, and its advertisement button, which
// waits for the advertisement's answer and lets go of it when the panel goes.
#include "game/interface/ui_boost_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/boost_panel_prefab.h"
#include "game/content/hud_prefabs.h"
#include "game/core/configs.h"
#include "game/interface/card_screens_fixture.h"
#include "game/interface/ui_button_state.h"
#include "game/progression/ads_manager.h"
#include "game/progression/all_boosts_so.h"
#include "game/progression/boost_controller.h"
#include "support/scripted_ads.h"

namespace {

using engine::GameObject;
using Tolvar::AllBoostsSO;
using Tolvar::UIBoostPanel;

// The key shared by the configuration and the list of active boosts.
constexpr char Id[] = "Profit_AllMining_Boost";

// Opens the boost panel over a controller and a configuration that the test fills in. Config
// decides what one advertisement adds and where the cap lies, Running sets the time left, and Open
// builds the panel and starts it, so both have to be called before Open for the panel to show them
// from its first moment.
class BoostPanelTest : public cardtest::CardScreensTest {
protected:
    void SetUp() override {
        CardScreensTest::SetUp();
        // One advertisement adds 600 s, up to a cap of 3600 s, and profit is doubled.
        Config(600, 3600, 2);
        boosts = GameObject::Create("BoostController", root)->AddComponent<Tolvar::BoostController>();
        mode->BSTController = boosts;
        Tolvar::Content::RegisterBoostPanelPrefab();
    }
    // Replaces the whole configuration with a single entry. OnLoaded runs after the list is
    // filled, ahead of any lookup by Id.
    void Config(float duration, float maxDuration, float coef) {
        auto config = std::make_shared<AllBoostsSO>();
        config->Data.emplace();
        config->Data->push_back(std::make_shared<AllBoostsSO::BoostInfo>(
            AllBoostsSO::BoostInfo{Id, duration, maxDuration, coef}));
        config->OnLoaded();
        Tolvar::Configs::I().BoostsConfig = config;
    }
    // The boost running with `left` seconds, as the controller keeps it.
    void Running(float left) {
        if (!boosts->ActiveBoosts->Get(Id)) boosts->ActiveBoosts->Add(Tolvar::Configs::I().BoostsConfig->Get(Id));
        boosts->ActiveBoosts->Get(Id)->RemainedTime = left;
    }
    // Builds the panel from its prefab under the HUD's panels and calls Init by hand. Returns null
    // if the prefab gives no such panel.
    UIBoostPanel* Open() {
        GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UIBoostPanelAddress),
                                                       &hud->UIPanels->transform());
        auto* panel = made ? made->GetComponent<UIBoostPanel>() : nullptr;
        if (panel) panel->Init();
        return panel;
    }
    Tolvar::BoostController* boosts = nullptr;
};

TEST_F(BoostPanelTest, TheCaptionSaysWhatOneMoreAdvertisementAdds) {
    struct Case {
        float left;
        const char* caption;
        bool interactable;
    };
    // The offer stays open while there is enough room below the cap, even if the full 600 s would
    // overshoot it: at 3240 there are 360 s of room and the button works, at 3300 there are 300 s
    // and it says "Max". The -5 row is a boost that has run out but is still listed.
    const Case cases[] = {
        {0, "Watch ad", true},        {-5, "Watch ad", true},       {3000, "10m: Extra", true},
        {3240, "10m: Extra", true},  {3300, "Max", false},         {3600, "Max", false},
    };
    for (const Case& c : cases) {
        // The row with 0 comes first and skips Running, so it sees no active boost at all. From
        // then on the entry remains for the later rows.
        if (c.left != 0) Running(c.left);
        UIBoostPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->AdButtonText->text, c.caption) << c.left;
        EXPECT_EQ(panel->UIButtonState->IsInteractable(), c.interactable) << c.left;
        EXPECT_EQ(panel->TimerText->text.empty(), c.left <= 0) << c.left;
        EXPECT_FLOAT_EQ(panel->Slider->maxValue(), 3600.f);
        // Time below zero is shown as an empty bar.
        EXPECT_FLOAT_EQ(panel->Slider->value(), std::max(0.f, c.left)) << c.left;
        EXPECT_EQ(panel->SubTitle->text, "Mining profit x2");
        EXPECT_EQ(panel->XText->text, "x2");
        engine::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(BoostPanelTest, AnOddConfigurationShowsAnEmptyBar) {
    // A cap of 0 gives the bar nothing to divide by, so its fill must come out as 0. The factor
    // 2.5 is shown as a whole number, "x2".
    Config(600, 0, 2.5f);  // no cap
    UIBoostPanel* panel = Open();
    EXPECT_EQ(panel->XText->text, "x2");
    EXPECT_FLOAT_EQ(panel->Fill(), 0.f);
    EXPECT_EQ(panel->AdButtonText->text, "Watch ad");
    engine::DestroyImmediate(&panel->gameObject());

    Tolvar::Configs::I().BoostsConfig = std::make_shared<AllBoostsSO>();  // no entry at all
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "No boost Profit_AllMining_Boost in the configuration"), 1);
    EXPECT_EQ(panel->AdButtonText->text, "Watch ad");
    // Without an entry the panel still opens and falls back to a factor that changes nothing.
    EXPECT_EQ(panel->XText->text, "x1");
}

TEST_F(BoostPanelTest, TheCountdownRunsOutIntoTheIdleState) {
    Running(2.5f);
    UIBoostPanel* panel = Open();
    EXPECT_FALSE(panel->TimerText->text.empty());
    // The controller has not begun play in this test, so the time is run out by hand. The panel
    // has to notice by its own refresh within the 1.1 s that follow.
    boosts->ActiveBoosts->Get(Id)->RemainedTime = 0;
    Advance(1.1);
    EXPECT_TRUE(panel->TimerText->text.empty());
    EXPECT_EQ(panel->AdButtonText->text, "Watch ad");
    EXPECT_FLOAT_EQ(panel->Slider->value(), 0.f);
}

TEST_F(BoostPanelTest, TheButtonWaitsForTheAdvertisementAndTheBoostFollows) {
    auto& ads = testsupport::ScriptedAds::Install();
    Tolvar::AdsManager::I().InitAdNetwork();
    Frame();
    // Loaded before the panel opens, so its button is already showing.
    ads.Loaded();
    UIBoostPanel* panel = Open();
    ASSERT_TRUE(panel->AdsButtonGO->activeSelf());
    panel->OnAdButtonClick();
    EXPECT_FALSE(panel->UIButtonState->IsInteractable());
    panel->OnAdButtonClick();  // a second tap while it plays does nothing
    EXPECT_EQ(ads.Shows, 1);
    ads.WatchToTheEnd();
    // The button comes back with the ending itself, without waiting for a frame. The boost is
    // still queued at this point.
    EXPECT_TRUE(panel->UIButtonState->IsInteractable());
    boosts->BeginPlay();  // its first tick activates the queued boost
    Advance(0.1);
    ASSERT_TRUE(boosts->ActiveBoosts->Get(Id));
    EXPECT_EQ(panel->AdButtonText->text, "10m: Extra");
    EXPECT_FALSE(panel->TimerText->text.empty());

    // Closed early: no boost, and the button comes back.
    ads.Loaded();
    // Had the early closing counted, the time left would have grown by 600 s; after 1.1 s it must
    // be lower than this reading.
    const float left = boosts->ActiveBoosts->Get(Id)->RemainedTime;
    panel->OnAdButtonClick();
    ads.CloseEarly();
    EXPECT_TRUE(panel->UIButtonState->IsInteractable());
    Advance(1.1);
    EXPECT_LT(boosts->ActiveBoosts->Get(Id)->RemainedTime, left);

    // A panel destroyed while its advertisement plays hears nothing of it.
    ads.Loaded();
    const auto& finish = Tolvar::AdsManager::I().AdNetwork->onFinishAdsEvent;
    // The listeners there before the click are the baseline. The click adds one, and destroying
    // the panel must take that one away, or the ending below would reach a panel that no longer
    // exists.
    const std::size_t listeners = finish.Count();
    panel->OnAdButtonClick();
    EXPECT_EQ(finish.Count(), listeners + 1);
    engine::DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(finish.Count(), listeners);
    ads.WatchToTheEnd();
}

// The button object is hidden until an advertisement is loaded, and the loading itself brings it
// out while the panel is open, with no frame in between.
TEST_F(BoostPanelTest, WithoutALoadedAdvertisementTheButtonWaitsForOne) {
    auto& ads = testsupport::ScriptedAds::Install();
    Tolvar::AdsManager::I().InitAdNetwork();
    Frame();
    UIBoostPanel* panel = Open();
    EXPECT_FALSE(panel->AdsButtonGO->activeSelf());
    ads.Loaded();
    EXPECT_TRUE(panel->AdsButtonGO->activeSelf());
}

}  // namespace
