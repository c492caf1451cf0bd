#pragma once
// NeedClickButton: an attention animation on a button that asks to be pressed. While on, it
// pauses while the button is held and springs, and starts again once the spring is over.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/pointer_handlers.h"
#include "engine/routine/routine.h"

namespace engine {
class Animator;
}

namespace ZarnPlugin {

class ButtonAnimation;

class NeedClickButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Animator> ButtonAnimator;
    engine::Ref<ZarnPlugin::ButtonAnimation> ButtonAnimation;
    bool bIsOn = true;

    void TurnOn();
    void TurnOffForever();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Routine EnableAnimatorAfter(float seconds);
    void SetAnimatorOn(bool on);
};

}  // namespace ZarnPlugin
