#pragma once
// ContentSizeFitter: sizes its rectangle to the preferred size of the layout group on the same
// object, so a scroll view's content grows with its rows.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();

    // Every woken, not destroyed fitter (the frame pass starts from these).
    [[nodiscard]] static std::vector<ContentSizeFitter*> AwakeFitters();
    [[nodiscard]] static ComponentRegistry<ContentSizeFitter>& Registry();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
