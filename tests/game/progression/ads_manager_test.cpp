// Rewarded advertisements as a panel sees them: what reaches its two handlers for each way a
// showing can end, and that a refused request leaves nothing subscribed.

#include "game/progression/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"
#include "support/scripted_ads.h"

namespace {

using Tolvar::AdsManager;

// Stands in for a panel. Both handlers unsubscribe with the same object and the same pair of
// member pointers that TryShowAd was given, so one ending drops both at once. That is why no case
// expects a "dismiss" after its finish: OnFinish has already removed OnDismissed by the time the
// closing is raised.
struct Caller {
    std::vector<std::string> calls;
    void OnFinish(bool granted) {
        calls.push_back(granted ? "finish(true)" : "finish(false)");
        AdsManager::I().Subscribe<&Caller::OnFinish, &Caller::OnDismissed>(this, false);
    }
    void OnDismissed() {
        calls.push_back("dismiss");
        AdsManager::I().Subscribe<&Caller::OnFinish, &Caller::OnDismissed>(this, false);
    }
};

class AdsManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads = &testsupport::ScriptedAds::Install();
        AdsManager::I().InitAdNetwork();
        Frame();  // the network starts the SDK, which loads one advertisement
        ads->Loaded();
    }
    // The template arguments must name the same two handlers that Caller passes when it
    // unsubscribes; with a different pair the subscription would outlive the showing.
    bool Try() { return AdsManager::I().TryShowAd<&Caller::OnFinish, &Caller::OnDismissed>(&caller, "Lootbox", true); }

    testsupport::ScriptedAds* ads = nullptr;
    Caller caller;
};

TEST_F(AdsManagerTest, EachEndingReachesTheCallerAsAPanelExpects) {
    struct Case {
        const char* name;
        void (*play)(testsupport::ScriptedAds&);
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"watched", [](testsupport::ScriptedAds& a) { a.WatchToTheEnd(); }, {"finish(true)"}},
        {"closed early", [](testsupport::ScriptedAds& a) { a.CloseEarly(); }, {"finish(false)"}},
        {"display failed", [](testsupport::ScriptedAds& a) { a.Displayed(); a.DisplayFailed(); }, {"finish(true)"}},
    };
    // One caller and one manager serve all the cases, so each pass also checks that the ending
    // before it left nothing behind. A subscription that survived would add a second entry to the
    // next case's calls.
    for (const Case& c : cases) {
        caller.calls.clear();
        ads->Loaded();
        ASSERT_TRUE(Try()) << c.name;
        EXPECT_EQ(ads->Shows, 1) << c.name;
        c.play(*ads);
        EXPECT_EQ(caller.calls, c.calls) << c.name;
        EXPECT_FALSE(AdsManager::I().Info) << c.name;
        ads->Shows = 0;
    }
}

TEST_F(AdsManagerTest, NotReadyIsRefusedAndSubscribesNothing) {
    ads->bReady = false;
    EXPECT_FALSE(Try());
    ads->bReady = true;
    // Nothing was shown, yet an ending is played with the network ready again. Had the refused
    // request subscribed the caller before it checked readiness, this ending would put a
    // "finish(true)" into its list.
    ads->WatchToTheEnd();
    EXPECT_TRUE(caller.calls.empty());
    EXPECT_EQ(ads->Shows, 0);
}

}  // namespace
