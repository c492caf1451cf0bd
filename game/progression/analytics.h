#pragma once
// Analytics: the game's one entry point for reports. It forwards advertisement and level events
// to the two SDK wrappers on its own object; either may be missing.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Tolvar {

class AttributionComp;
class MetricsComp;

class Analytics final : public engine::Component {
public:
    engine::Ref<Tolvar::AttributionComp> AttributionComp;
    engine::Ref<Tolvar::MetricsComp> MetricsComp;

    void Init();
    void InitAttribution();
    void InitMetrics();
    void VideoAdWatched(bool bRewarded, const std::string& Placement);
    void LevelEnd(std::int32_t Level);
    void LevelStart(std::int32_t Count);
    void ABTestGroupInit(const std::string& Value);
};

}  // namespace Tolvar
