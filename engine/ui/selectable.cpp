/*
 * Pointer handlers only set flags. Update compares the state that those flags and the interactable
 * check give with the one last shown, and starts a fade of the target graphic's tint when they
 * differ. Enabling applies the state without a fade; disabling clears the flags and, with
 * ColorTint, puts the tint back to white. A derived control that overrides OnEnable or
 * OnPointerDown has to call the base version to keep this working.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The groups are asked again only when one of these two counters has moved, which keeps the
    // check cheap enough for every Update.
    const std::uint64_t parents = World::ParentVersion(), flags = CanvasGroup::FlagChanges();
    if (parents != groupsSeenParents || flags != groupsSeenFlags) {
        groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
        groupsSeenParents = parents;
        groupsSeenFlags = flags;
    }
    return groupsAllow;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: disabled hides a press, and a press hides hovering. A control
    // still held after the pointer has left it stays Pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // Alpha is scaled too: a multiplier of 0.5 turns opaque white into half-transparent grey.
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    fading = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->tint = Color::white();
}

void Selectable::ApplyState(bool instant) {
    shownState = currentSelectionState();
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    fadeTo = StateColor(shownState);
    // Written as a negation so that a NaN duration also takes the instant path.
    if (instant || !(colors.fadeDuration > 0)) {
        g->tint = fadeTo;
        fading = false;
        return;
    }
    // Starting from the tint on screen avoids a jump when the state changes in the middle of a
    // fade.
    fadeFrom = g->tint;
    fadeElapsed = 0;
    fading = true;
}

void Selectable::Update() {
    // An object without a Graphic is searched once per change of its components, not every frame.
    if (!targetGraphic && graphicSoughtIn != gameObject().ComponentsVersion()) {
        targetGraphic = GetComponent<Graphic>();
        graphicSoughtIn = gameObject().ComponentsVersion();
    }
    if (currentSelectionState() != shownState) ApplyState(false);
    Graphic* g = targetGraphic.Get();
    if (!fading || !g) return;
    fadeElapsed += Time::unscaledDeltaTime();
    // With a duration of 0.1, 0.025 seconds elapsed give 0.25. A duration set to 0 during a fade
    // ends it at once.
    const float k = colors.fadeDuration > 0 ? Mathf::Clamp01(fadeElapsed / colors.fadeDuration) : 1.f;
    g->tint = Color::Lerp(fadeFrom, fadeTo, k);
    fading = k < 1;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside = false; }

}  // namespace engine
