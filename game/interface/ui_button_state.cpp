/*
 * Switches a button between two colour sets and between a locked and an opened object. The
 * button's interactable flag is the one record of the current state: SwitchTo compares with it and
 * then changes it, and SetLocked writes it as well.
 */
#include "game/interface/ui_button_state.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"

namespace Tolvar {

namespace {

// A short authored set leaves the missing entries' colours as they are.
const engine::Color* ColorAt(const std::vector<engine::Color>& set, std::size_t index) {
    return index < set.size() ? &set[index] : nullptr;
}

}  // namespace

bool UIButtonState::IsInteractable() const { return Button && Button->interactable; }

void UIButtonState::SwitchTo(bool bActive) {
    // A repeated call with the same state ends here, so colours are written only when the flag
    // flips.
    if (!Button || Button->interactable == bActive) return;
    Button->interactable = bActive;
    if (OuterImage) OuterImage->raycastTarget = bActive;
    const std::vector<engine::Color>& set = bActive ? ActiveColors : InactiveColors;
    if (const auto* c = ColorAt(set, 1); c && OuterImage) OuterImage->color = *c;
    // A gradient takes precedence: when one is set, InnerImage keeps its colour.
    if (Gradient) {
        if (const auto* c = ColorAt(set, 2)) Gradient->startColor = *c;
        if (const auto* c = ColorAt(set, 3)) Gradient->endColor = *c;
    } else if (InnerImage) {
        if (const auto* c = ColorAt(set, 2)) InnerImage->color = *c;
    }
    if (const auto* c = ColorAt(set, 0); c && OuterOutline) OuterOutline->effectColor = *c;
}

void UIButtonState::SetLocked(bool bLocked) {
    // Both objects are needed; with either absent, even the button's flag stays as it was.
    if (!LockedStateGO || !OpenedStateGO) return;
    OpenedStateGO->SetActive(!bLocked);
    LockedStateGO->SetActive(bLocked);
    if (Button) Button->interactable = !bLocked;
    if (OuterImage) OuterImage->raycastTarget = !bLocked;
}

}  // namespace Tolvar
