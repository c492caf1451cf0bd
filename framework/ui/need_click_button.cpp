/*
 * Switches the attention animation off during a press and back on after the release spring. bIsOn
 * gates all of this.
 */
#include "framework/ui/need_click_button.h"

#include "engine/ui/animator.h"
#include "framework/ui/button_animation.h"

namespace ZarnPlugin {

void NeedClickButton::SetAnimatorOn(bool on) {
    if (ButtonAnimator) ButtonAnimator->SetEnabled(on);
}

void NeedClickButton::TurnOn() {
    SetAnimatorOn(true);
    bIsOn = true;
}

void NeedClickButton::TurnOffForever() {
    bIsOn = false;
    StopAllCoroutines();
    SetAnimatorOn(false);
}

void NeedClickButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!bIsOn) return;
    // Cancels a restart still waiting from the last release, which would otherwise animate a held
    // button.
    StopAllCoroutines();
    SetAnimatorOn(false);
}

void NeedClickButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!bIsOn) return;
    const float wait = ButtonAnimation ? ButtonAnimation->releaseDurationSec : 0.f;
    StartCoroutine(EnableAnimatorAfter(wait));
}

engine::Routine NeedClickButton::EnableAnimatorAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Checked again because the state may have changed during the wait.
    if (bIsOn) SetAnimatorOn(true);
}

}  // namespace ZarnPlugin
