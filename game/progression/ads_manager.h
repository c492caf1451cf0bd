#pragma once
// AdsManager: rewarded advertisements for the panels that offer a reward for one. A caller
// asks TryShowAd with its two handlers; false means nothing was subscribed and no call will
// come. Otherwise its finish handler hears once whether the reward is granted, its dismiss
// handler when the advertisement closes, and it removes both with Subscribe(..., false).
// One advertisement at a time: a request while another is in progress is refused.
//
//     if (!AdsManager::I().TryShowAd<&Panel::OnAdFinish, &Panel::OnAdDismissed>(this, "Lootbox", true))
//         ReenableButton();

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "framework/core/a_manager.h"
#include "game/progression/ad_network_comp.h"

namespace Tolvar {

struct AnalyticsInfo {
    std::string Placement;
    bool bIsRewarded = false;
    bool HasInternet = false;
};

class Analytics;

class AdsManager final : public ZarnPlugin::AManager<AdsManager> {
public:
    engine::Ref<AdNetworkComp> AdNetwork;
    engine::Ref<Tolvar::Analytics> Analytics;
    std::optional<AnalyticsInfo> Info;  // the advertisement in progress
    engine::Event<bool> OnNewAdLoadedEvent;
    std::int32_t AdsSpeedUpSeconds = 0;
    std::int32_t CooldownBetweenInterstitials = 60;
    float LastInterShown = 0.f;
    bool bAdsOn = true;
    bool bCanShowBanner = false;
    std::int32_t IntersDismissedAmount = -1;
    // The sound manager's temporary silence while an advertisement plays; empty: nothing to mute.
    std::function<void(bool bDisable)> TemporaryDisableSounds;

    // Start-up: the analytics the showings are reported to, then the SDK.
    void Init(Tolvar::Analytics* AnalyticsToSet);
    void InitAdNetwork();

    template <auto OnFinish, auto OnDismissed, class C>
    bool TryShowAd(C* caller, const std::string& Placement, bool bRewarded) {
        if (Info || !AdIsReady(bRewarded)) return false;
        Subscribe<OnFinish, OnDismissed>(caller, true);
        ShowAd(Placement, bRewarded);
        return true;
    }

    // Adds or removes a caller's two handlers; safe to call when they are not there.
    template <auto OnFinish, auto OnDismissed, class C>
    void Subscribe(C* caller, bool bSubscribe) {
        AdNetworkComp* network = AdNetwork.Get();
        if (!network) return;
        if (bSubscribe) {
            network->onFinishAdsEvent.Add<OnFinish>(caller);
            network->onRewardedDismissedEvent.Add<OnDismissed>(caller);
        } else {
            network->onFinishAdsEvent.Remove<OnFinish>(caller);
            network->onRewardedDismissedEvent.Remove<OnDismissed>(caller);
        }
    }

    // An interstitial's dismiss handler, added or removed.
    template <auto OnDismissed, class C>
    void Subscribe(C* caller, bool bSubscribe) {
        AdNetworkComp* network = AdNetwork.Get();
        if (!network) return;
        if (bSubscribe) network->onInterDismissedEvent.Add<OnDismissed>(caller);
        else network->onInterDismissedEvent.Remove<OnDismissed>(caller);
    }

    [[nodiscard]] bool AdIsReady(bool bRewarded) const;
    [[nodiscard]] bool HasLoadedAd(bool bRewarded) const { return AdIsReady(bRewarded); }

    // Interstitials and banners: paths the game never starts.
    void ShowInterstitial();
    void ShowRewardedAd();
    void CancelAds();
    void ShowHideBanner(bool bShow);
    void ShowBannerAfterRateUs() {}
    [[nodiscard]] bool CanShowAdByType(bool /*bRewarded*/) const { return true; }
    [[nodiscard]] bool InterAllowedToShow() const { return true; }
    void RestartInterCooldown();
    [[nodiscard]] bool CanShowAdsFreeAfterInter();

    void OnDestroy() override;

protected:
    [[nodiscard]] bool DontDOnLoad() const override { return true; }

private:
    void ShowAd(const std::string& Placement, bool bRewarded);
    void OnPingComplete(bool bHasInternet);
    void AdNetwork_onFinishAdsEvent(bool bGranted);
    void AdNetwork_onAdLoadedEvent(bool bRewarded);
    void AdNetwork_onInterDismissedEvent();
    void AdNetwork_onRewardedDismissedEvent();
    void EndShowing();
    void MuteSounds(bool bMute);

    std::uint32_t PingRequest = 0;  // which request a connectivity answer belongs to
    void ToggleSubscriptionToNetwork(bool on);
};

}  // namespace Tolvar
