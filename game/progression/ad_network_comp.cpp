/*
 * Connects the game to the advertisement mediation service and turns its callbacks into the
 * component's own events. Start initializes the service, and its completion sets consent,
 * registers the rewarded callbacks and requests the first rewarded advertisement. After that each
 * hide or failed display requests the next one, and a failed load is retried. ShowedInfo remembers
 * the current advertisement, so that a result can be matched to it. The service pointer can be
 * null, so each use checks it.
 */
#include "game/progression/ad_network_comp.h"

#include "engine/log.h"
#include "engine/settings.h"

namespace Tolvar {

using engine::services::AdInfo;
using engine::services::AdMediation;

std::string AdNetworkComp::RewardedID() { return engine::Settings::GetString("ads_rewarded_unit"); }

void AdNetworkComp::Start() {
    // A repeated Start must not initialize the service a second time.
    if (bStarted) return;
    bStarted = true;
    auto* sdk = AdMediation();
    if (!sdk) return;
    // Initialization may finish after this component is gone, so the callback checks the reference
    // first.
    engine::Ref<AdNetworkComp> self(this);
    sdk->Initialize(engine::Settings::GetString("ads_sdk_key"), [self] {
        if (self) self->OnSdkInitialized();
    });
}

void AdNetworkComp::OnDestroy() {
    if (auto* sdk = AdMediation()) {
        // Empty callback sets replace the registered ones, so the service no longer calls into
        // this component.
        sdk->SetRewardedCallbacks({});
        sdk->SetInterstitialCallbacks({});
    }
}

void AdNetworkComp::OnSdkInitialized() {
    auto* sdk = AdMediation();
    if (!sdk) return;
    // Consent is passed on before the first load request and counts as not given when the setting
    // is absent.
    sdk->SetHasUserConsent(engine::Settings::GetBool("ads_consent", false));
    sdk->SetVerboseLogging(false);
    engine::Ref<AdNetworkComp> self(this);
    engine::services::RewardedCallbacks callbacks;
    callbacks.OnLoaded = [self](const std::string&, const AdInfo& info) { if (self) self->OnRewardedAdLoaded(info); };
    callbacks.OnLoadFailed = [self](const std::string&, const std::string&) { if (self) self->OnRewardedAdLoadFailed(); };
    callbacks.OnDisplayed = [self](const std::string&, const AdInfo& info) { if (self) self->OnRewardedAdDisplayed(info); };
    callbacks.OnHidden = [self](const std::string&, const AdInfo& info) { if (self) self->OnRewardedAdHidden(info); };
    callbacks.OnDisplayFailed = [self](const std::string&, const std::string& error, const AdInfo& info) {
        if (self) self->OnRewardedAdFailedToDisplay(error, info);
    };
    callbacks.OnRewardReceived = [self](const std::string&, const AdInfo& info) {
        if (self) self->OnRewardedAdReceivedReward(info);
    };
    // Registered before the load, so that its result is not missed.
    sdk->SetRewardedCallbacks(std::move(callbacks));
    LoadRewardedAd();
}

bool AdNetworkComp::IsReady(bool bRewarded) const {
    auto* sdk = AdMediation();
    if (!sdk) return false;
    return bRewarded ? sdk->IsRewardedAdReady(RewardedID()) : sdk->IsInterstitialReady(InterstitialID);
}

void AdNetworkComp::ShowInterstitial() {
    // When nothing is ready the call does nothing and raises no event, so callers should ask
    // IsReady first.
    if (auto* sdk = AdMediation(); sdk && sdk->IsInterstitialReady(InterstitialID)) sdk->ShowInterstitial(InterstitialID);
}

void AdNetworkComp::LoadInterstitial() {
    if (auto* sdk = AdMediation()) sdk->LoadInterstitial(InterstitialID);
}

void AdNetworkComp::ShowBanner(bool bShow) {
    auto* sdk = AdMediation();
    if (!sdk) return;
    if (bShow) sdk->ShowBanner(BannerID);
    else sdk->HideBanner(BannerID);
}

// The flag tells the kinds apart: false for an interstitial, true for a rewarded advertisement.
void AdNetworkComp::OnInterstitialLoaded() { onAdLoadedEvent.Raise(false); }

void AdNetworkComp::OnInterstitialLoadFailed() {
    // Each failure schedules one more attempt 3 seconds later, so loading goes on until it
    // succeeds.
    Invoke<&AdNetworkComp::LoadInterstitial>(3.f);
}

void AdNetworkComp::OnInterstitialDismissed() {
    LoadInterstitial();
    onInterDismissedEvent.Raise();
}

void AdNetworkComp::ShowRewarded() {
    if (auto* sdk = AdMediation(); sdk && sdk->IsRewardedAdReady(RewardedID())) sdk->ShowRewardedAd(RewardedID());
}

void AdNetworkComp::LoadRewardedAd() {
    if (auto* sdk = AdMediation()) sdk->LoadRewardedAd(RewardedID());
}

// False whenever no advertisement is remembered, which is how OnRewardedAdHidden knows that a
// result has already gone out.
bool AdNetworkComp::IsShowed(const AdInfo& info) const {
    return ShowedInfo && ShowedInfo->CreativeIdentifier == info.CreativeIdentifier;
}

void AdNetworkComp::OnRewardedAdLoaded(const AdInfo& info) {
    onAdLoadedEvent.Raise(true);
    ShowedInfo = info;
}

void AdNetworkComp::OnRewardedAdLoadFailed() {
    Invoke<&AdNetworkComp::LoadRewardedAd>(3.f);
}

void AdNetworkComp::OnRewardedAdDisplayed(const AdInfo& info) { ShowedInfo = info; }

void AdNetworkComp::OnRewardedAdReceivedReward(const AdInfo& info) {
    onFinishAdsEvent.Raise(IsShowed(info));
    // Forgetting the advertisement keeps the hide that follows from reporting failure: after a
    // reward, listeners get true and then just the dismissal.
    ShowedInfo.reset();
}

void AdNetworkComp::OnRewardedAdHidden(const AdInfo& info) {
    // Still remembered means that no reward came, so closing early is reported as a failure.
    if (IsShowed(info)) onFinishAdsEvent.Raise(false);
    onRewardedDismissedEvent.Raise();
    // Requested at once, so that the next advertisement has time to load before it is wanted.
    LoadRewardedAd();
}

void AdNetworkComp::OnRewardedAdFailedToDisplay(const std::string& error, const AdInfo& info) {
    engine::Debug::LogWarning("RewardedAd Failed To Display! Error " + error);
    onFinishAdsEvent.Raise(IsShowed(info));
    ShowedInfo.reset();
    onRewardedDismissedEvent.Raise();
    LoadRewardedAd();
}

}  // namespace Tolvar
