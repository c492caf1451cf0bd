// A rewarded showing from the manager's side: the connectivity check before it, the sound
// muted for its length, the analytics it reports, and the ways a showing can go wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "game/progression/ads_manager.h"
#include "game/progression/analytics.h"
#include "game/progression/metrics_comp.h"
#include "support/local_https_server.h"
#include "support/net_fixture.h"
#include "support/scripted_ads.h"

namespace {

using engine::services::EventRecorder;
using Tolvar::AdsManager;

// Records everything in one line of calls; unsubscribes only when the advertisement closes, so
// that every event the network raises is seen.
struct Listener {
    // Points at the fixture's list, which the mute hook also writes to, so the order between sound
    // and handlers can be compared in one sequence. It has to be set before the first event, as
    // OnFinish and OnDismissed use it unchecked.
    std::vector<std::string>* calls = nullptr;
    void OnFinish(bool granted) { calls->push_back(granted ? "finish(true)" : "finish(false)"); }
    void OnDismissed() {
        calls->push_back("dismiss");
        AdsManager::I().Subscribe<&Listener::OnFinish, &Listener::OnDismissed>(this, false);
    }
};

class AdsShowingTest : public testsupport::NetTest {
protected:
    // The order matters: the scripted network is installed before the manager is initialised, and
    // the analytics component is initialised before it is handed to the manager. The recorder is
    // emptied at the start to drop what earlier tests left, and again at the end to drop what
    // start-up itself recorded, so a test sees only the events of its own showing.
    void SetUp() override {
        NetTest::SetUp();
        SetSetting("TOLVAR_CONNECTIVITY_URL", "");
        EventRecorder::Instance().Reset();
        ads = &testsupport::ScriptedAds::Install();
        auto* services = engine::GameObject::Create("Services");
        services->AddComponent<Tolvar::AttributionComp>();
        services->AddComponent<Tolvar::MetricsComp>();
        auto* analytics = services->AddComponent<Tolvar::Analytics>();
        analytics->Init();
        AdsManager::I().Init(analytics);
        // Replaces the game's sound switch with an entry in the shared list, which makes the
        // moment of muting visible relative to the handlers.
        AdsManager::I().TemporaryDisableSounds = [this](bool off) { calls.push_back(off ? "mute" : "unmute"); };
        Frame();
        ads->Loaded();
        listener.calls = &calls;
        EventRecorder::Instance().Reset();
    }
    bool Try(const std::string& placement = "Lootbox") {
        return AdsManager::I().TryShowAd<&Listener::OnFinish, &Listener::OnDismissed>(&listener, placement, true);
    }
    // The events recorded, as "sdk:name".
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : EventRecorder::Instance().Events()) out.push_back(e.Sdk + ":" + e.Name);
        return out;
    }

    testsupport::ScriptedAds* ads = nullptr;
    Listener listener;
    std::vector<std::string> calls;
};

// Plays four endings through one manager and compares the whole sequence of calls. Muting comes
// first and unmuting comes before anything the listener hears, whichever way the showing ends.
TEST_F(AdsShowingTest, EveryEndingRestoresTheSoundAndReportsOnce) {
    struct Case {
        const char* name;
        void (*play)(testsupport::ScriptedAds&);
        std::vector<std::string> calls;
        int warnings;
    };
    // Expected after each of the four endings, in this order and once each. The report says that a
    // showing is over, not that it was watched, so closing early and failing to display are
    // reported as well.
    const std::vector<std::string> reported = {"attribution:RV_finish", "analytics:video_ads_watch"};
    // A display failure is granted like a full view, so the player is not punished for a fault of
    // the network. It is played here without a Displayed event before it and still expects "mute",
    // so the sound goes off when the showing is requested, not when the picture appears.
    const Case cases[] = {
        {"watched", [](testsupport::ScriptedAds& a) { a.WatchToTheEnd(); }, {"mute", "unmute", "finish(true)", "dismiss"}, 0},
        {"closed early", [](testsupport::ScriptedAds& a) { a.CloseEarly(); }, {"mute", "unmute", "finish(false)", "dismiss"}, 0},
        {"display failed", [](testsupport::ScriptedAds& a) { a.DisplayFailed("busy"); }, {"mute", "unmute", "finish(true)", "dismiss"}, 1},
        {"closed as another creative",
         [](testsupport::ScriptedAds& a) {
             // The second Displayed makes creative-2 the current one, so the closing of creative-1
             // no longer matches it. The listener then gets the dismissal with no finish at all,
             // not even a false one. A caller that must tidy up after every showing therefore has
             // to do it in its dismissal handler.
             a.Displayed();
             a.Creative = "creative-2";  // the SDK loaded another meanwhile
             a.Displayed();
             a.Hidden("creative-1");
         },
         {"mute", "unmute", "dismiss"}, 0},
    };
    for (const Case& c : cases) {
        calls.clear();
        log->Clear();
        EventRecorder::Instance().Reset();
        // Put back on each pass because the last case changes it; a case added after that one
        // would otherwise start with creative-2.
        ads->Creative = "creative-1";
        ads->Loaded();
        ASSERT_TRUE(Try()) << c.name;
        c.play(*ads);
        // The manager's own finish handler runs first: the sound is back before the caller grants.
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_FALSE(AdsManager::I().Info) << c.name;
        // Only the display failure carries the text "busy", so the other endings must leave this
        // count at 0.
        EXPECT_EQ(log->Count(engine::LogLevel::Warning, "RewardedAd Failed To Display! Error busy"), c.warnings) << c.name;
        EXPECT_EQ(Events(), reported) << c.name;
    }
    // A later request is not refused as if one were still in progress.
    ads->Creative = "creative-1";
    // The case before this closed under a name that did not match, which makes it the likeliest to
    // leave the manager believing that a showing is still running.
    ads->Loaded();
    EXPECT_TRUE(Try());
}

// Closes early on purpose: the placement has to be reported even when no reward is given.
TEST_F(AdsShowingTest, TheReportNamesThePlacementAndTheKind) {
    ASSERT_TRUE(Try("double_offline_profit"));
    ads->CloseEarly();
    const auto& events = EventRecorder::Instance().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "RV_finish");
    // The two services spell the key differently, "Placement" for attribution and "placement" for
    // analytics, and only analytics is told the kind of advertisement. Reports built on these
    // names break if the spellings are made alike.
    EXPECT_EQ(events[0].Params, (engine::services::EventParams{{"Placement", std::string("double_offline_profit")}}));
    EXPECT_EQ(events[1].Name, "video_ads_watch");
    EXPECT_EQ(events[1].Params, (engine::services::EventParams{{"ad_type", std::string("rewarded")},
                                                               {"placement", std::string("double_offline_profit")}}));
}

TEST_F(AdsShowingTest, ASecondRequestWhileOneIsInProgressIsRefused) {
    ASSERT_TRUE(Try());
    ads->Displayed();
    // Writes to the same list as the first listener. If the refused request had subscribed it
    // anyway, the finish and the dismissal would each appear twice below.
    Listener other{&calls};
    EXPECT_FALSE((AdsManager::I().TryShowAd<&Listener::OnFinish, &Listener::OnDismissed>(&other, "slot_machine", true)));
    ads->Reward();
    ads->Hidden();
    EXPECT_EQ(calls, (std::vector<std::string>{"mute", "unmute", "finish(true)", "dismiss"}));
    EXPECT_EQ(ads->Shows, 1);
}

// With a URL to check, TryShowAd returns true before the outcome is known: true means accepted,
// not shown. The two halves cover an answer that leads to a showing and a loss of readiness during
// the wait, which is reported through the finish handler alone.
TEST_F(AdsShowingTest, TheCheckIsAwaitedAndReadinessLostMeanwhileEndsWithoutAReward) {
    testsupport::LocalHttpsServer site;
    SetSetting("TOLVAR_CA_FILE", site.CertificateFile());
    SetSetting("TOLVAR_CONNECTIVITY_URL", site.Url("/"));
    // Holds the answer back long enough for the test to see that nothing has been shown right
    // after the request.
    site.AnswerAfter(0.2);

    // Answered: shown only then, with the answer recorded.
    ASSERT_TRUE(Try());
    EXPECT_EQ(ads->Shows, 0);
    ASSERT_TRUE(FramesUntil([this] { return ads->Shows == 1; }));
    // Read while the showing is still open, since Info is emptied when it ends.
    EXPECT_TRUE(AdsManager::I().Info->HasInternet);
    ads->WatchToTheEnd();

    // Lost while the check runs: the caller hears false, nothing was muted or reported.
    calls.clear();
    EventRecorder::Instance().Reset();
    ads->Loaded();
    ASSERT_TRUE(Try());
    // Readiness was there when the request was accepted and is gone when the answer arrives, so it
    // has to be tested a second time after the wait. Without that second test the manager would
    // ask for a showing that the network cannot give.
    ads->bReady = false;
    ASSERT_TRUE(FramesUntil([this] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"finish(false)"});
    // Still the showing of the first half; the second request never got as far as the network.
    EXPECT_EQ(ads->Shows, 1);
    EXPECT_FALSE(AdsManager::I().Info);
    EXPECT_TRUE(Events().empty());
    // One request for each accepted showing: the first answer is not kept for the second.
    EXPECT_EQ(site.Requests().size(), 2u);
    EXPECT_EQ(site.Requests()[0].Method, "HEAD");
}

TEST_F(AdsShowingTest, AFailedCheckDoesNotStopTheAdvertisement) {
    // Points the check at a port where no server answers, so it fails instead of waiting for a
    // reply.
    SetSetting("TOLVAR_CONNECTIVITY_URL", "https://127.0.0.1:" + std::to_string(testsupport::LocalHttpsServer::ClosedPort()) + "/");
    ASSERT_TRUE(Try());
    ASSERT_TRUE(FramesUntil([this] { return ads->Shows == 1; }));
    // The failure is recorded and logged but does not decide anything: readiness of the network
    // does, and the showing then runs through the usual sequence with its reward.
    EXPECT_FALSE(AdsManager::I().Info->HasInternet);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Some problem with connection."), 1);
    ads->WatchToTheEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{"mute", "unmute", "finish(true)", "dismiss"}));
}

TEST_F(AdsShowingTest, AFailedLoadIsRetriedEveryThreeSeconds) {
    // Taken as a baseline because the set-up has already caused loads of its own.
    const int loads = ads->Loads;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ads->Callbacks.OnLoadFailed("rewarded", "no fill");
        // The two steps bracket the delay: 2.9 seconds after the failure there is no new load, at
        // 3.1 there is exactly one. The extra 0.1 does not add up over the attempts, because each
        // wait begins at its own failure. Three failures in a row also show that the delay does
        // not grow and that retrying does not stop after the first.
        Advance(2.9);
        EXPECT_EQ(ads->Loads, loads + attempt - 1) << attempt;
        Advance(0.2);
        EXPECT_EQ(ads->Loads, loads + attempt) << attempt;
    }
}

TEST_F(AdsShowingTest, WithoutAttributionTheAnalyticsEventIsStillSent) {
    // A second object without the attribution component. Init logs the error and carries on, so
    // the analytics half keeps working by itself.
    auto* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<Tolvar::MetricsComp>();
    auto* analytics = bare->AddComponent<Tolvar::Analytics>();
    analytics->Init();
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to find AttributionComp!"), 1);
    // Swaps only the reporting object; the network, the sound hook and the listener stay as the
    // set-up made them.
    AdsManager::I().Analytics = analytics;
    ASSERT_TRUE(Try());
    ads->WatchToTheEnd();
    EXPECT_EQ(Events(), std::vector<std::string>{"analytics:video_ads_watch"});
}

}  // namespace
