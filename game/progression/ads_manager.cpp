/*
 * Runs one advertisement showing at a time, with Info as the mark that one is in progress. ShowAd
 * fills Info, a connectivity answer leads to OnPingComplete, and that mutes the game and hands the
 * showing to the component in AdNetwork. The component's finish and dismiss events come back to
 * EndShowing, which reports the showing, clears Info and restores the sound. InitAdNetwork has to
 * run first, because the paths to an advertisement do nothing without the component.
 */
#include "game/progression/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/net/server_connection.h"
#include "game/progression/analytics.h"

namespace Tolvar {

void AdsManager::Init(Tolvar::Analytics* AnalyticsToSet) {
    Analytics = AnalyticsToSet;
    InitAdNetwork();
}

void AdsManager::InitAdNetwork() {
    // A second call would add another component and start a second set of subscriptions.
    if (AdNetwork) return;
    AdNetwork = gameObject().AddComponent<AdNetworkComp>();
    ToggleSubscriptionToNetwork(true);
    // With the default cooldown of 60 the stamp is -60, one full cooldown before the zero of the
    // start-up clock.
    LastInterShown = -static_cast<float>(CooldownBetweenInterstitials);
}

bool AdsManager::AdIsReady(bool bRewarded) const {
    const AdNetworkComp* network = AdNetwork.Get();
    return network && network->IsReady(bRewarded);
}

void AdsManager::ShowAd(const std::string& Placement, bool bRewarded) {
    // Info is filled before the ping starts, so TryShowAd already refuses other callers while the
    // answer is awaited.
    Info = AnalyticsInfo{Placement, bRewarded, false};
    // Numbers the request so that a late answer can be told apart: if request 1 is answered after
    // request 2 began, PingRequest is 2 and the answer is dropped.
    const std::uint32_t request = ++PingRequest;
    if (!bRewarded) {
        OnPingComplete(true);
        return;
    }
    // The lambda holds a Ref and tests it before touching a member, since the manager may be gone
    // when the ping answers.
    engine::Ref<AdsManager> self(this);
    StartCoroutine(ZarnPlugin::ServerConnection::Ping([self, request](bool bHasInternet) {
        if (self && self->PingRequest == request) self->OnPingComplete(bHasInternet);
    }));
}

// The answer is only recorded: an advertisement is shown with or without a connection.
void AdsManager::OnPingComplete(bool bHasInternet) {
    // A finish event raised during the ping has already cleared Info, and the answer then has
    // nothing left to show.
    if (!Info) return;
    Info->HasInternet = bHasInternet;
    AdNetworkComp* network = AdNetwork.Get();
    if (!network) return;
    if (network->IsReady(Info->bIsRewarded)) {
        // Muting comes before the show call, so a finish raised from inside that call still has
        // the last word and unmutes.
        MuteSounds(true);
        if (Info->bIsRewarded) network->ShowRewarded();
        else network->ShowInterstitial();
    } else if (Info->bIsRewarded) {
        // Info is cleared before the event: EndShowing then returns at once and does not report a
        // showing that never happened, while the caller's handler hears false.
        Info.reset();
        network->onFinishAdsEvent.Raise(false);
    }
}

void AdsManager::AdNetwork_onFinishAdsEvent(bool /*bGranted*/) { EndShowing(); }

void AdsManager::EndShowing() {
    // A finish and a dismissal can both arrive for one showing. The first clears Info and the
    // second stops here, so the showing is reported once.
    if (!Info) return;
    if (Tolvar::Analytics* analytics = Analytics.Get()) analytics->VideoAdWatched(Info->bIsRewarded, Info->Placement);
    if (CooldownBetweenInterstitials > 0) LastInterShown = engine::Time::realtimeSinceStartup();
    Info.reset();
    MuteSounds(false);
}

// Closed without a finish (the SDK named another creative): the showing still ends here, or the
// game would stay silent and refuse every later advertisement.
void AdsManager::AdNetwork_onRewardedDismissedEvent() {
    if (Info && Info->bIsRewarded) EndShowing();
}

void AdsManager::AdNetwork_onAdLoadedEvent(bool bRewarded) {
    if (bRewarded) OnNewAdLoadedEvent.Raise(true);
}

void AdsManager::AdNetwork_onInterDismissedEvent() { EndShowing(); }

void AdsManager::MuteSounds(bool bMute) {
    if (TemporaryDisableSounds) TemporaryDisableSounds(bMute);
}

void AdsManager::ShowInterstitial() {
    MuteSounds(true);
    if (AdNetworkComp* network = AdNetwork.Get()) network->ShowInterstitial();
}

void AdsManager::ShowRewardedAd() {
    MuteSounds(true);
    if (AdNetworkComp* network = AdNetwork.Get()) network->ShowRewarded();
}

void AdsManager::CancelAds() {
    bAdsOn = false;
    bCanShowBanner = false;
    if (AdNetworkComp* network = AdNetwork.Get()) network->ShowBanner(false);
}

void AdsManager::ShowHideBanner(bool bShow) {
    if (AdNetworkComp* network = AdNetwork.Get()) network->ShowBanner(bShow && bAdsOn && bCanShowBanner);
}

void AdsManager::RestartInterCooldown() {
    if (CooldownBetweenInterstitials > 0) LastInterShown = engine::Time::realtimeSinceStartup();
}

// True at calls 1, 4, 8, 12...: the first call turns the counter from -1 to 1.
bool AdsManager::CanShowAdsFreeAfterInter() {
    if (IntersDismissedAmount < 0) {
        IntersDismissedAmount = 1;
        return true;
    }
    // The reset goes to 0 and not to 1, which makes the later gaps four calls long: calls 5, 6 and
    // 7 count 1, 2 and 3, and call 8 reaches 4.
    if (++IntersDismissedAmount > 3) {
        IntersDismissedAmount = 0;
        return true;
    }
    return false;
}

void AdsManager::ToggleSubscriptionToNetwork(bool on) {
    AdNetworkComp* network = AdNetwork.Get();
    if (!network) return;
    if (on) {
        network->onFinishAdsEvent.Add<&AdsManager::AdNetwork_onFinishAdsEvent>(this);
        network->onAdLoadedEvent.Add<&AdsManager::AdNetwork_onAdLoadedEvent>(this);
        network->onInterDismissedEvent.Add<&AdsManager::AdNetwork_onInterDismissedEvent>(this);
        network->onRewardedDismissedEvent.Add<&AdsManager::AdNetwork_onRewardedDismissedEvent>(this);
    } else {
        network->onFinishAdsEvent.Remove<&AdsManager::AdNetwork_onFinishAdsEvent>(this);
        network->onAdLoadedEvent.Remove<&AdsManager::AdNetwork_onAdLoadedEvent>(this);
        network->onInterDismissedEvent.Remove<&AdsManager::AdNetwork_onInterDismissedEvent>(this);
        network->onRewardedDismissedEvent.Remove<&AdsManager::AdNetwork_onRewardedDismissedEvent>(this);
    }
}

// A network destroyed with the manager takes its events with it.
void AdsManager::OnDestroy() { ToggleSubscriptionToNetwork(false); }

}  // namespace Tolvar
