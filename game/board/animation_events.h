#pragma once
// AnimationEvents: sits on an animated rig and turns the end of a clip into a call code can
// subscribe to (the camera's final flight).

#include "engine/core/component.h"
#include "engine/event.h"

namespace Tolvar {

class AnimationEvents final : public engine::Component {
public:
    engine::Event<> OnAnimationCompleteEvent;

    // Bound to the end event of the clip.
    void OnAnimationComplete();
};

}  // namespace Tolvar
