/*
 * Puts the service components on the game instance's object and ties them to its ServiceHooks. The
 * game instance later calls a hook, and the lambda behind it forwards the call to the component,
 * so nothing is initialised while AddGameServices runs.
 */
#include "game/content/game_services.h"

#include "engine/core/game_object.h"
#include "framework/audio/audio.h"
#include "game/core/game_instance.h"
#include "game/progression/ads_manager.h"
#include "game/progression/analytics.h"
#include "game/progression/metrics_comp.h"
#include "game/progression/tolvar_notifications.h"
#include "game/progression/tolvar_utils.h"

namespace Tolvar::Content {

void AddGameServices(engine::GameObject& Root, GameInstance& Instance) {
    // The hooks hold engine::Ref, not bare pointers, and test it on every call, so a hook that
    // outlives its component does nothing.
    const engine::Ref<TolvarNotifications> notifications(Root.AddComponent<TolvarNotifications>());
    Root.AddComponent<AttributionComp>();
    Root.AddComponent<MetricsComp>();
    const engine::Ref<Analytics> analytics(Root.AddComponent<Analytics>());
    const engine::Ref<AdsManager> ads(Root.AddComponent<AdsManager>());
    const engine::Ref<TolvarUtils> review(Root.AddComponent<TolvarUtils>());

    GameInstance::ServiceHooks& services = Instance.Services;
    services.InitNotifications = [notifications] {
        if (notifications) notifications->Init();
    };
    services.InitAnalytics = [analytics] {
        if (analytics) analytics->Init();
    };
    // Analytics is fetched from its Ref when the hook runs, not when it is wired.
    services.InitAds = [ads, analytics] {
        if (ads) ads->Init(analytics.Get());
    };
    // A showing silences the game through the sound manager, when there is one.
    ads->TemporaryDisableSounds = [](bool bDisable) {
        // Audio is looked up at each call, so one created after this wiring is still found.
        if (ZarnPlugin::Audio* audio = ZarnPlugin::Audio::I()) audio->TemporaryDisableSounds(bDisable);
    };
    services.LevelEnd = [analytics](std::int32_t Level) {
        if (analytics) analytics->LevelEnd(Level);
    };
    services.AskUserForReview = [review] {
        if (review) review->RateUs();
    };
}

}  // namespace Tolvar::Content
