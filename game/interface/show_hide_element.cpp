#include "game/interface/show_hide_element.h"

#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace Tolvar {

void ShowHideElement::Awake() {
    if (!ElementRect) ElementRect = engine::AsRect(gameObject());
}

void ShowHideElement::OnDestroy() {
    if (ElementRect) engine::DOKill(*ElementRect);
}

void ShowHideElement::Show(bool bFromHidden) {
    engine::RectTransform* rect = ElementRect.Get();
    if (!rect) return;
    engine::DOKill(*rect);
    rect->gameObject().SetActive(true);
    if (bMove) {
        if (bFromHidden) rect->anchoredPosition = HiddenPosition;
        engine::DOAnchorPos(*rect, ShownPosition, Duration).SetEase(Ease).SetDelay(Delay);
    }
    if (bScale) engine::DOScale(*rect, engine::Vector3{ShownScale.x, ShownScale.y, 0}, Duration).SetEase(Ease).SetDelay(Delay);
}

void ShowHideElement::Hide(bool bFromShown) {
    engine::RectTransform* rect = ElementRect.Get();
    if (!rect) return;
    const engine::Ref<ShowHideElement> self(this);
    const auto done = [self] {
        if (self && self->DisableAfterHide && self->ElementRect) self->ElementRect->gameObject().SetActive(false);
    };
    if (bMove) {
        if (bFromShown) rect->anchoredPosition = ShownPosition;
        engine::DOAnchorPos(*rect, HiddenPosition, Duration).SetEase(Ease).SetDelay(Delay).OnComplete(done);
    }
    if (bScale)
        engine::DOScale(*rect, engine::Vector3{HiddenScale.x, HiddenScale.y, 0}, Duration)
            .SetEase(Ease)
            .SetDelay(Delay)
            .OnComplete(done);
}

}  // namespace Tolvar
