/*
 * Finds the button on its own object at awake and keeps OnButtonClick connected to it from enable
 * to disable; without a button nothing is connected.
 */
#include "framework/ui/ui_button_click.h"

#include "engine/log.h"
#include "engine/ui/button.h"

namespace ZarnPlugin {

void UIButtonClick::OnAwakeRoutine() { MyButton = GetComponent<engine::Button>(); }

void UIButtonClick::OnEnableRoutine() {
    if (!MyButton) return;
    ClickEvents = MyButton->onClick.Add<&UIButtonClick::OnButtonClick>(this);
}

void UIButtonClick::OnDisableRoutine() {
    ClickEvents.Disconnect();
}

void UIButtonClick::OnButtonClick() { engine::Debug::LogWarning("Implement method in inherited scripts...", this); }

}  // namespace ZarnPlugin
