#pragma once
// MetricsComp: the game's wrapper of the mobile analytics SDK: named events with parameters.
// AttributionComp: the wrapper of the attribution SDK, started once with the developer key.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/services/analytics.h"

namespace Tolvar {

class MetricsComp final : public engine::Component {
public:
    engine::services::EventRecorder* Instance = nullptr;  // the SDK's shared instance, from start-up

    void VideoAdWatched(bool bRewarded, const std::string& Placement);
    void VideoAdError(const std::string& ErrorCode, const std::string& Placement);
    void LevelStart(std::int32_t Count);
    void LevelEnd(std::int32_t Level);
    void ABTestInitProfileAttributes();
    // Without the SDK the event is dropped, with an error line.
    void SendCustomEvent(const std::string& EventName, const engine::services::EventParams* Params);
};

class AttributionComp final : public engine::Component {
public:
    void Init();
    void OnRewardedShown(const std::string& Placement);
    void OnInterShown();
    void GameStart();
    void GameEnd(std::int32_t Place, std::int32_t Kills);
};

}  // namespace Tolvar
