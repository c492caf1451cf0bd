// The desktop stand-in of the advertising SDK: a load that fills or not, a showing that covers
// the screen, counts down to its reward and closes on its button, and a display that fails.

#include "engine/services/desktop_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "support/net_fixture.h"

namespace {

using engine::services::AdInfo;
using engine::services::IAdMediation;

// The mediation's callbacks append to two shared lists, so a test reads the order of events from
// calls and the ad behind them from creatives. A failed load adds to calls alone, so the two lists
// can differ in length and their indexes need not match.
class DesktopAdsTest : public testsupport::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // These values make the outcome predictable: a load fills after one second, displaying
        // works and the reward is due after five seconds. A test overrides a value just before the
        // load or showing that it should affect.
        SetSetting("TOLVAR_ADS_FILL_RATE", "1");
        SetSetting("TOLVAR_ADS_FAIL_TO_DISPLAY", "false");
        SetSetting("TOLVAR_ADS_COUNTDOWN_SECONDS", "5");
        SetSetting("TOLVAR_ADS_LOAD_SECONDS", "1");
        ads = engine::services::MakeDesktopAdMediation();
        engine::services::RewardedCallbacks c;
        c.OnLoaded = [this](const std::string&, const AdInfo& info) { Note("loaded", info); };
        c.OnLoadFailed = [this](const std::string&, const std::string&) { calls.push_back("load failed"); };
        c.OnDisplayed = [this](const std::string&, const AdInfo& info) { Note("displayed", info); };
        c.OnHidden = [this](const std::string&, const AdInfo& info) { Note("hidden", info); };
        c.OnDisplayFailed = [this](const std::string&, const std::string&, const AdInfo& info) { Note("display failed", info); };
        c.OnRewardReceived = [this](const std::string&, const AdInfo& info) { Note("reward", info); };
        ads->SetRewardedCallbacks(std::move(c));
    }
    void TearDown() override {
        // The mediation goes first, while what the base fixture set up is still there and the
        // lists its callbacks write to are alive.
        ads.reset();
        NetTest::TearDown();
    }
    void Note(const char* what, const AdInfo& info) {
        calls.push_back(what);
        creatives.push_back(info.CreativeIdentifier);
    }
    // Advancing 1.1 seconds passes the one-second load time, so the load's callback has already
    // run when this returns.
    void Load() {
        ads->LoadRewardedAd("unit");
        Advance(1.1);
    }
    // Looks the button up by name on each call, and gives null when there is no such object, so
    // nothing is held across a closing.
    engine::Button* CloseButton() {
        engine::GameObject* go = engine::GameObject::Find("CloseButton");
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }

    std::unique_ptr<IAdMediation> ads;
    std::vector<std::string> calls;
    std::vector<std::string> creatives;
};

TEST_F(DesktopAdsTest, AShowingCoversTheScreenCountsDownAndCloses) {
    Load();
    ASSERT_EQ(calls, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(ads->IsRewardedAdReady("unit"));
    ads->ShowRewardedAd("unit");
    // Showing uses up the loaded ad at once, before a frame has run.
    EXPECT_FALSE(ads->IsRewardedAdReady("unit"));
    Frame();
    engine::GameObject* overlay = engine::GameObject::Find("Advertisement");
    ASSERT_NE(overlay, nullptr);
    const auto* canvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, 1000);  // above the game's panels
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed"}));

    // At 4.5 seconds the five-second countdown is still running; the next second takes it to about
    // 5.5 and past the reward.
    Advance(4.5);
    EXPECT_EQ(calls.size(), 2u);  // not yet
    Advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "reward"}));
    Advance(3);  // the reward comes once however long it stays open
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Press();
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "reward", "hidden"}));
    EXPECT_EQ(engine::GameObject::Find("Advertisement"), nullptr);
    // The four callbacks of this showing must carry one creative, the one announced when it
    // loaded.
    for (const std::string& creative : creatives) EXPECT_EQ(creative, creatives.front());

    Load();  // the next one is another creative
    EXPECT_EQ(calls.back(), "loaded");
    // The second load appends a fifth creative, so the back is the new ad and the front is still
    // the first.
    EXPECT_NE(creatives.back(), creatives.front());
}

TEST_F(DesktopAdsTest, ClosingEarlyGivesNoReward) {
    Load();
    ads->ShowRewardedAd("unit");
    // One second of the five has passed when the button is pressed. The six seconds after it run
    // beyond the moment the reward was due, so a countdown that outlived the closing would show up
    // in calls.
    Advance(1);
    CloseButton()->Press();
    Advance(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

TEST_F(DesktopAdsTest, FillAndDisplayFailuresFollowTheSettings) {
    // The mediation was built with a fill rate of 1, so this passes only if the setting is read
    // again when loading.
    SetSetting("TOLVAR_ADS_FILL_RATE", "0");
    Load();
    EXPECT_EQ(calls, std::vector<std::string>{"load failed"});
    EXPECT_FALSE(ads->IsRewardedAdReady("unit"));

    SetSetting("TOLVAR_ADS_FILL_RATE", "not a number");  // the default: every load fills
    Load();
    EXPECT_EQ(calls.back(), "loaded");
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "ads_fill_rate"), 1);

    // The ad is already loaded here, so the flag has to act at the showing.
    SetSetting("TOLVAR_ADS_FAIL_TO_DISPLAY", "true");
    ads->ShowRewardedAd("unit");
    Advance(1);
    EXPECT_EQ(calls.back(), "display failed");
    EXPECT_EQ(engine::GameObject::Find("Advertisement"), nullptr);
}

TEST_F(DesktopAdsTest, NothingShowsBeforeALoad) {
    // Without a loaded ad the request has no effect at all: not even the display failure callback
    // runs.
    ads->ShowRewardedAd("unit");
    Advance(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::GameObject::Find("Advertisement"), nullptr);
}

}  // namespace
