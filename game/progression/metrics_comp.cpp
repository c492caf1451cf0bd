/*
 * Turns moments of play into named events for two services. MetricsComp builds a parameter list
 * for each event and passes it through SendCustomEvent, the one place that copes with an absent
 * Instance by logging. AttributionComp keeps no pointer and fetches the shared recorder on each
 * call; its Init sets the debug switch and the key before starting attribution.
 */
#include "game/progression/metrics_comp.h"

#include "engine/log.h"
#include "engine/settings.h"

namespace Tolvar {

using engine::services::EventParams;
using engine::services::EventRecorder;

void MetricsComp::SendCustomEvent(const std::string& EventName, const EventParams* Params) {
    if (!Instance) {
        engine::Debug::LogError("No analytics SDK: the event " + EventName + " is dropped", this);
        return;
    }
    // A null Params is allowed and reports the event with an empty parameter list.
    Instance->ReportEvent(EventName, Params ? *Params : EventParams{});
}

void MetricsComp::VideoAdWatched(bool bRewarded, const std::string& Placement) {
    const EventParams params{{"ad_type", std::string(bRewarded ? "rewarded" : "interstitial")}, {"placement", Placement}};
    SendCustomEvent("video_ads_watch", &params);
}

void MetricsComp::VideoAdError(const std::string& ErrorCode, const std::string& Placement) {
    const EventParams params{{"error_code", ErrorCode}, {"placement", Placement}};
    SendCustomEvent("ad_display_error", &params);
}

void MetricsComp::LevelStart(std::int32_t Count) {
    const EventParams params{{"level_count", Count}};
    SendCustomEvent("level_start", &params);
    // Asks for the buffered events to be sent now, so the start event need not wait while the
    // level runs. The check is needed because SendCustomEvent returns normally without an SDK.
    if (Instance) Instance->SendEventsBuffer();
}

void MetricsComp::LevelEnd(std::int32_t Level) {
    const EventParams params{{"level", Level}};
    SendCustomEvent("level_finish", &params);
    if (Instance) Instance->SendEventsBuffer();
}

void MetricsComp::ABTestInitProfileAttributes() {
    if (Instance) Instance->ReportUserProfile();
}

// The developer key and the debug switch are settings; the key is never logged.
void AttributionComp::Init() {
    EventRecorder& sdk = EventRecorder::Instance();
    sdk.SetIsDebug(engine::Settings::GetBool("attribution_debug", false));
    sdk.InitAttribution(engine::Settings::GetString("attribution_dev_key"));
    sdk.StartAttribution();
}

void AttributionComp::OnRewardedShown(const std::string& Placement) {
    EventRecorder::Instance().SendAttributionEvent("RV_finish", {{"Placement", Placement}});
}

void AttributionComp::OnInterShown() { EventRecorder::Instance().SendAttributionEvent("IT_finish", {}); }

void AttributionComp::GameStart() { EventRecorder::Instance().SendAttributionEvent("CombatStart", {}); }

void AttributionComp::GameEnd(std::int32_t Place, std::int32_t Kills) {
    // Both numbers travel as text here, so place 2 with 5 kills sends "2" and "5", while
    // MetricsComp passes its level numbers as integers.
    EventRecorder::Instance().SendAttributionEvent(
        "CombatEnd", {{"Place", std::to_string(Place)}, {"Kills", std::to_string(Kills)}});
}

}  // namespace Tolvar
