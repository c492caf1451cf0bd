#pragma once
// AdNetworkComp: the wrapper of the advertising mediation SDK. It starts the SDK, keeps one
// rewarded advertisement loaded and turns the SDK's callbacks into the game's events.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/event.h"
#include "engine/services/ad_mediation.h"

namespace Tolvar {

class AdNetworkComp final : public engine::Component {
public:
    static constexpr const char* InterstitialID = "1234";
    static constexpr const char* BannerID = "111";

    engine::Event<bool> onFinishAdsEvent;  // true grants the reward
    engine::Event<std::int32_t> onErrorEvent;
    engine::Event<> onRewardedDismissedEvent;
    engine::Event<> onInterDismissedEvent;
    engine::Event<bool> onAdLoadedEvent;  // true for a rewarded advertisement
    std::optional<engine::services::AdInfo> ShowedInfo;

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsReady(bool bRewarded) const;
    void ShowRewarded();
    void LoadRewardedAd();
    // Interstitials and the banner: paths the game never starts.
    void ShowInterstitial();
    void LoadInterstitial();
    void ShowBanner(bool bShow);
    void ForceFinishAds(bool bGranted) { onFinishAdsEvent.Raise(bGranted); }

    // The rewarded ad unit of the game's advertising account: a setting.
    [[nodiscard]] static std::string RewardedID();

private:
    void OnSdkInitialized();
    void OnRewardedAdLoaded(const engine::services::AdInfo& info);
    void OnRewardedAdLoadFailed();
    void OnRewardedAdDisplayed(const engine::services::AdInfo& info);
    void OnRewardedAdHidden(const engine::services::AdInfo& info);
    void OnRewardedAdFailedToDisplay(const std::string& error, const engine::services::AdInfo& info);
    void OnRewardedAdReceivedReward(const engine::services::AdInfo& info);
    [[nodiscard]] bool IsShowed(const engine::services::AdInfo& info) const;
    // The interstitial callbacks, were they ever subscribed.
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDismissed();

    bool bStarted = false;
};

}  // namespace Tolvar
