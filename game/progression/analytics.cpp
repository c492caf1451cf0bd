/*
 * Finds the two reporting components on its own object during Init and passes later reports to
 * whichever was found. A missing component is logged once per initialization and its reports are
 * then skipped, without stopping the other. Reports made before Init reach neither through the
 * references filled here.
 */
#include "game/progression/analytics.h"

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "game/progression/metrics_comp.h"

namespace Tolvar {

void Analytics::Init() {
    InitAttribution();
    InitMetrics();
}

void Analytics::InitAttribution() {
    AttributionComp = GetComponent<Tolvar::AttributionComp>();
    if (!AttributionComp) {
        engine::Debug::LogError("Unable to find AttributionComp!", this);
        // Leaves only this half: Init still goes on to the metrics.
        return;
    }
    AttributionComp->Init();
    engine::Debug::Log("Attribution is initialized");
}

void Analytics::InitMetrics() {
    MetricsComp = GetComponent<Tolvar::MetricsComp>();
    if (!MetricsComp) {
        engine::Debug::LogError("Unable to find MetricsComp!", this);
        return;
    }
    MetricsComp->Instance = &engine::services::EventRecorder::Instance();
    engine::Debug::Log("Metrics are initialized");
}

void Analytics::VideoAdWatched(bool bRewarded, const std::string& Placement) {
    // The two receivers are tested separately, so either works alone. The placement of an
    // interstitial goes to the metrics only, because OnInterShown takes none.
    if (Tolvar::AttributionComp* attribution = AttributionComp.Get()) {
        if (bRewarded) attribution->OnRewardedShown(Placement);
        else attribution->OnInterShown();
    }
    if (Tolvar::MetricsComp* metrics = MetricsComp.Get()) metrics->VideoAdWatched(bRewarded, Placement);
}

void Analytics::LevelEnd(std::int32_t Level) {
    if (Tolvar::MetricsComp* metrics = MetricsComp.Get()) metrics->LevelEnd(Level);
}

void Analytics::LevelStart(std::int32_t Count) {
    if (Tolvar::MetricsComp* metrics = MetricsComp.Get()) metrics->LevelStart(Count);
}

// The group's value has no profile attribute to go to: an empty profile update is reported.
void Analytics::ABTestGroupInit(const std::string& /*Value*/) {
    if (Tolvar::MetricsComp* metrics = MetricsComp.Get()) metrics->ABTestInitProfileAttributes();
}

}  // namespace Tolvar
