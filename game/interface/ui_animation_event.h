#pragma once
// UIAnimationEvent: hands the end event of an authored animation to code.

#include "engine/core/component.h"
#include "engine/event.h"

namespace Tolvar {

class UIAnimationEvent : public engine::Component {
public:
    engine::Event<> OnAnimationCompleteEvent;

    // Bound to the animation's end event.
    void OnAnimationComplete() { OnAnimationCompleteEvent.Raise(); }
};

}  // namespace Tolvar
