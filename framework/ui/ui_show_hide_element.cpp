/*
 * Turns the authored poses into a ShowHideTween for each call and runs it on the element's
 * rectangle. Move and scale are separate tweens that share duration, delay and ease, so they run
 * side by side. The end of a hide can switch the object off, which the next show reverses before
 * it starts its tweens.
 */
#include "framework/ui/ui_show_hide_element.h"

#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace ZarnPlugin {

void UIShowHideElement::Awake() {
    if (!ElementRect) ElementRect = engine::AsRect(gameObject());
}

void UIShowHideElement::OnDestroy() {
    if (ElementRect) engine::DOKill(*ElementRect);
}

void ShowHideTween::RunShow(engine::RectTransform& rect) const {
    // Killed first, since a hide left running would switch the element off at its end, under the
    // new show.
    engine::DOKill(rect);
    rect.gameObject().SetActive(true);
    if (bMove) {
        // The jump happens at once, not after the delay: with Delay 0.2 and Duration 0.3 the
        // element waits 0.2 s at the start position and arrives after 0.5 s.
        if (Jump) rect.anchoredPosition = *Jump;
        engine::DOAnchorPos(rect, Position, Duration).SetEase(Ease).SetDelay(Delay);
    }
    if (bScale) engine::DOScale(rect, Scale, Duration).SetEase(Ease).SetDelay(Delay);
}

void ShowHideTween::RunHide(engine::RectTransform& rect, const std::function<void()>& Done) const {
    const auto done = [Done] {
        if (Done) Done();
    };
    // With both move and scale on, Done runs twice and must bear that; with neither on, it is not
    // called at all.
    if (bMove) {
        if (Jump) rect.anchoredPosition = *Jump;
        engine::DOAnchorPos(rect, Position, Duration).SetEase(Ease).SetDelay(Delay).OnComplete(done);
    }
    if (bScale) engine::DOScale(rect, Scale, Duration).SetEase(Ease).SetDelay(Delay).OnComplete(done);
}

void UIShowHideElement::Show(bool bFromHidden) {
    if (engine::RectTransform* rect = ElementRect.Get())
        ShowHideTween{bMove, bFromHidden ? &HiddenPosition : nullptr, ShownPosition, bScale, ShownScale, Duration, Delay, Ease}
            .RunShow(*rect);
}

void UIShowHideElement::Hide(bool bFromShown) {
    engine::RectTransform* rect = ElementRect.Get();
    if (!rect) return;
    const engine::Ref<UIShowHideElement> self(this);
    ShowHideTween{bMove, bFromShown ? &ShownPosition : nullptr, HiddenPosition, bScale, HiddenScale, Duration, Delay, Ease}
        .RunHide(*rect, [self] {
            if (self && self->DisableAfterHide && self->ElementRect) self->ElementRect->gameObject().SetActive(false);
        });
}

}  // namespace ZarnPlugin
