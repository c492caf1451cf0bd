/*
 * Scales an element on press and release, with at most one tracked tween at a time. A press
 * squeezes it, a release springs it back, and a pointer exit may return it early. All targets are
 * computed from _startScale, not the current scale, so quick repeated presses don't add up.
 */
#include "framework/ui/button_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace ZarnPlugin {

void ButtonAnimation::Awake() {
    if (!transformToScale) transformToScale = &transform();
    // The rest size is read once; later changes must go through SetStartScale.
    _startScale = bSetStartScale ? startScale : transformToScale->localScale;
}

void ButtonAnimation::OnDestroy() { KillTween(); }

void ButtonAnimation::KillTween() {
    _currentTween.Kill();
    _currentTween = {};
    _isTweeningInProgress = false;
}

// Callers kill the old tween first, because its completion would clear the handle of the new one.
void ButtonAnimation::Track(engine::Tween tween) {
    _currentTween = tween;
    _isTweeningInProgress = true;
    const engine::Ref<ButtonAnimation> self(this);
    _currentTween.OnComplete([self] {
        if (!self) return;
        self->_currentTween = {};
        self->_isTweeningInProgress = false;
    });
}

void ButtonAnimation::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _isDown = true;
    PointerDown();
}

void ButtonAnimation::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // An exit that already returned the element has cleared _isDown, so no spring follows it.
    if (!_isDown) return;
    _isDown = false;
    PointerUp();
}

void ButtonAnimation::OnPointerExit(engine::PointerEventData& eventData) {
    if (!_isDown || eventData.dragging || !transformToScale) return;
    const engine::Vector3 now = transformToScale->localScale;
    const float dx = now.x - _startScale.x;
    const float dy = now.y - _startScale.y;
    // Within about 0.00001 of rest there is nothing to undo, and _isDown stays set so a later
    // release still springs.
    if (dx * dx + dy * dy < 1e-10f) return;
    _isDown = false;
    KillTween();
    Track(engine::DOScale(*transformToScale, _startScale, ExitReturnSec));
}

void ButtonAnimation::PointerDown() {
    KillTween();
    if (!transformToScale) return;
    Track(engine::DOScale(*transformToScale, _startScale * pressScalePerc, pressDurationSec).SetUpdate(true));
}

void ButtonAnimation::PointerUp() {
    KillTween();
    // Without the spring the element stays squeezed until the next press: as authored.
    if (!isScaleUp || !transformToScale) return;
    engine::Sequence spring = engine::DOTween::Sequence();
    // With the defaults, 0.18 s up to 1.03 times the rest size, then 0.12 s back.
    spring.Append(engine::DOScale(*transformToScale, _startScale * releaseScalePerc, 0.6f * releaseDurationSec));
    spring.Append(engine::DOScale(*transformToScale, _startScale, 0.4f * releaseDurationSec));
    spring.SetUpdate(true);
    spring.SetTarget(transformToScale.Get());
    Track(spring);
}

}  // namespace ZarnPlugin
