#pragma once
// ContentSizeFitter: sizes its rectangle to the preferred size of the layout group on the same
// object, so a scroll view's content grows with its rows.

#include "engine/core/component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};

}  // namespace engine
