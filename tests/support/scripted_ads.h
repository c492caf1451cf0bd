#pragma once
// A scripted advertising SDK: tests decide when an advertisement is ready and play the SDK's
// callbacks one by one, as a real showing would deliver them.

#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"

namespace testsupport {

class ScriptedAds final : public engine::services::IAdMediation {
public:
    // Installs a fresh scripted SDK and returns it (owned by the engine's registry).
    static ScriptedAds& Install();

    bool bReady = false;
    std::string Creative = "creative-1";
    int Loads = 0;
    int Shows = 0;
    std::vector<std::string> ShownUnits;

    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    void SetHasUserConsent(bool) override {}
    void SetVerboseLogging(bool) override {}
    void SetRewardedCallbacks(engine::services::RewardedCallbacks callbacks) override { Callbacks = std::move(callbacks); }
    void LoadRewardedAd(const std::string&) override { ++Loads; }
    [[nodiscard]] bool IsRewardedAdReady(const std::string&) const override { return bReady; }
    void ShowRewardedAd(const std::string& adUnit) override {
        ++Shows;
        ShownUnits.push_back(adUnit);
    }

    // The SDK's callbacks, with the current creative unless another is given.
    void Loaded();
    void Displayed();
    void Reward();
    void Hidden(const std::string& creative = "");
    void DisplayFailed(const std::string& error = "no fill");
    // A whole watch: displayed, reward, hidden.
    void WatchToTheEnd();
    // Closed before the reward: displayed, hidden.
    void CloseEarly();

    engine::services::RewardedCallbacks Callbacks;
    std::string SdkKey;
    bool bInitialized = false;

private:
    [[nodiscard]] engine::services::AdInfo Info(const std::string& creative = "") const {
        return {"rewarded", creative.empty() ? Creative : creative};
    }
};

}  // namespace testsupport
