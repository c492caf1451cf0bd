/*
 * State changes are shown through ShowGraphic, which hides the check mark by its alpha and leaves
 * its object enabled; SetIsOn raises the event after that.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (on == value) return;
    on = value;
    ShowGraphic();
    onValueChanged.Raise(on);
}

// Refreshes the graphic even when the value is unchanged, unlike SetIsOn.
void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->tint.a = on ? 1.f : 0.f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

}  // namespace engine
