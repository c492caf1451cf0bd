#pragma once
// The advertising mediation SDK, as the game's wrapper sees it. There is no such SDK on a
// desktop: the window shows a stand-in, tests install a scripted one, and a run with none
// installed simply never has an advertisement ready.

#include <functional>
#include <memory>
#include <string>

namespace engine::services {

// What the SDK tells about one advertisement.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string CreativeIdentifier;
};

struct RewardedCallbacks {
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnLoaded;
    std::function<void(const std::string& adUnit, const std::string& error)> OnLoadFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnDisplayed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnHidden;
    std::function<void(const std::string& adUnit, const std::string& error, const AdInfo& info)> OnDisplayFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnRewardReceived;
};

struct InterstitialCallbacks {
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnLoaded;
    std::function<void(const std::string& adUnit, const std::string& error)> OnLoadFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> OnHidden;
    std::function<void(const std::string& adUnit, const std::string& error, const AdInfo& info)> OnDisplayFailed;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    // Replaces the rewarded callbacks; empty callbacks unsubscribe.
    virtual void SetRewardedCallbacks(RewardedCallbacks callbacks) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    [[nodiscard]] virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;
    // Interstitials and banners: no stand-in offers them, and the game never loads one.
    virtual void SetInterstitialCallbacks(InterstitialCallbacks /*callbacks*/) {}
    virtual void LoadInterstitial(const std::string& /*adUnit*/) {}
    [[nodiscard]] virtual bool IsInterstitialReady(const std::string& /*adUnit*/) const { return false; }
    virtual void ShowInterstitial(const std::string& /*adUnit*/) {}
    virtual void ShowBanner(const std::string& /*adUnit*/) {}
    virtual void HideBanner(const std::string& /*adUnit*/) {}
};

// The SDK in use; null when none is installed.
[[nodiscard]] IAdMediation* AdMediation() noexcept;
void SetAdMediation(std::unique_ptr<IAdMediation> mediation);

}  // namespace engine::services
