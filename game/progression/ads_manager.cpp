#include "game/progression/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/progression/analytics.h"

namespace Tolvar {

void AdsManager::Init(Tolvar::Analytics* AnalyticsToSet) {
    Analytics = AnalyticsToSet;
    InitAdNetwork();
}

void AdsManager::InitAdNetwork() {
    if (AdNetwork) return;
    AdNetwork = gameObject().AddComponent<AdNetworkComp>();
    ToggleSubscriptionToNetwork(true);
    LastInterShown = -static_cast<float>(CooldownBetweenInterstitials);
}

bool AdsManager::AdIsReady(bool bRewarded) const {
    const AdNetworkComp* network = AdNetwork.Get();
    return network && network->IsReady(bRewarded);
}

void AdsManager::ShowAd(const std::string& Placement, bool bRewarded) {
    Info = AnalyticsInfo{Placement, bRewarded, false};
    OnPingComplete(true);
}

void AdsManager::OnPingComplete(bool bHasInternet) {
    if (!Info) return;
    Info->HasInternet = bHasInternet;
    AdNetworkComp* network = AdNetwork.Get();
    if (!network) return;
    if (network->IsReady(Info->bIsRewarded)) {
        if (Info->bIsRewarded) network->ShowRewarded();
    } else if (Info->bIsRewarded) {
        Info.reset();
        network->onFinishAdsEvent.Raise(false);
    }
}

void AdsManager::AdNetwork_onFinishAdsEvent(bool /*bGranted*/) {
    if (!Info) return;
    if (Tolvar::Analytics* analytics = Analytics.Get()) analytics->VideoAdWatched(Info->bIsRewarded, Info->Placement);
    if (CooldownBetweenInterstitials > 0) LastInterShown = engine::Time::realtimeSinceStartup();
    Info.reset();
}

void AdsManager::AdNetwork_onAdLoadedEvent(bool bRewarded) {
    if (bRewarded) OnNewAdLoadedEvent.Raise(true);
}

void AdsManager::AdNetwork_onInterDismissedEvent() { AdNetwork_onFinishAdsEvent(false); }

void AdsManager::ToggleSubscriptionToNetwork(bool on) {
    AdNetworkComp* network = AdNetwork.Get();
    if (!network) return;
    if (on) {
        network->onFinishAdsEvent.Add<&AdsManager::AdNetwork_onFinishAdsEvent>(this);
        network->onAdLoadedEvent.Add<&AdsManager::AdNetwork_onAdLoadedEvent>(this);
        network->onInterDismissedEvent.Add<&AdsManager::AdNetwork_onInterDismissedEvent>(this);
    } else {
        network->onFinishAdsEvent.Remove<&AdsManager::AdNetwork_onFinishAdsEvent>(this);
        network->onAdLoadedEvent.Remove<&AdsManager::AdNetwork_onAdLoadedEvent>(this);
        network->onInterDismissedEvent.Remove<&AdsManager::AdNetwork_onInterDismissedEvent>(this);
    }
}

// A network destroyed with the manager takes its events with it.
void AdsManager::OnDestroy() { ToggleSubscriptionToNetwork(false); }

}  // namespace Tolvar
