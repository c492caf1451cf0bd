/*
 * Stands in for an advertising SDK whose callbacks fire only when a test calls the matching
 * method. Each one checks that its callback is set and runs it before returning, so the effects
 * can be tested on the next line.
 */
#include "support/scripted_ads.h"

#include <memory>

namespace testsupport {

ScriptedAds& ScriptedAds::Install() {
    auto made = std::make_unique<ScriptedAds>();
    // Taken before the move, which leaves made null; the object itself stays where it is.
    ScriptedAds& ads = *made;
    engine::services::SetAdMediation(std::move(made));
    return ads;
}

void ScriptedAds::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
    SdkKey = sdkKey;
    bInitialized = true;
    if (onInitialized) onInitialized();
}

void ScriptedAds::Loaded() {
    // Set before the callback, so a handler that asks IsRewardedAdReady gets true.
    bReady = true;
    if (Callbacks.OnLoaded) Callbacks.OnLoaded("rewarded", Info());
}

void ScriptedAds::Displayed() {
    if (Callbacks.OnDisplayed) Callbacks.OnDisplayed("rewarded", Info());
}

void ScriptedAds::Reward() {
    if (Callbacks.OnRewardReceived) Callbacks.OnRewardReceived("rewarded", Info());
}

void ScriptedAds::Hidden(const std::string& creative) {
    if (Callbacks.OnHidden) Callbacks.OnHidden("rewarded", Info(creative));
}

void ScriptedAds::DisplayFailed(const std::string& error) {
    if (Callbacks.OnDisplayFailed) Callbacks.OnDisplayFailed("rewarded", error, Info());
}

void ScriptedAds::WatchToTheEnd() {
    Displayed();
    // The reward arrives while the advertisement is still up; CloseEarly differs only in leaving
    // this step out.
    Reward();
    Hidden();
}

void ScriptedAds::CloseEarly() {
    Displayed();
    Hidden();
}

}  // namespace testsupport
