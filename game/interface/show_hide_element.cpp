/*
 * Feeds the element's positions, scales and timing to the framework's show-hide tween, with the
 * same duration, delay and ease in both directions. A start position is passed only when the
 * caller asks for it. Awake must have settled ElementRect first, since showing and hiding do
 * nothing without it.
 */
#include "game/interface/show_hide_element.h"

#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_show_hide_element.h"

namespace Tolvar {

void ShowHideElement::Awake() {
    if (!ElementRect) ElementRect = engine::AsRect(gameObject());
}

void ShowHideElement::OnDestroy() {
    if (ElementRect) engine::DOKill(*ElementRect);
}

// The same tweens as the framework's show-hide element; this one's scales are flat (z = 0).
void ShowHideElement::Show(bool bFromHidden) {
    if (engine::RectTransform* rect = ElementRect.Get())
        ZarnPlugin::ShowHideTween{bMove, bFromHidden ? &HiddenPosition : nullptr, ShownPosition, bScale,
                                  {ShownScale.x, ShownScale.y, 0}, Duration, Delay, Ease}
            .RunShow(*rect);
}

void ShowHideElement::Hide(bool bFromShown) {
    engine::RectTransform* rect = ElementRect.Get();
    if (!rect) return;
    // The hide callback can run after this element is destroyed, so it captures a Ref it can test
    // instead of a bare this.
    const engine::Ref<ShowHideElement> self(this);
    ZarnPlugin::ShowHideTween{bMove, bFromShown ? &ShownPosition : nullptr, HiddenPosition, bScale,
                              {HiddenScale.x, HiddenScale.y, 0}, Duration, Delay, Ease}
        .RunHide(*rect, [self] {
            if (self && self->DisableAfterHide && self->ElementRect) self->ElementRect->gameObject().SetActive(false);
        });
}

}  // namespace Tolvar
