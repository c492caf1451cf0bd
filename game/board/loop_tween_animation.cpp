/*
 * Runs up to two endless back-and-forth tweens on one transform, a local move and a local turn.
 * Each is built on the first DOPlay and afterwards only paused and resumed; a zero Offset or
 * Rotation leaves its tween unmade.
 */
#include "game/board/loop_tween_animation.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Tolvar {

namespace {

bool IsZero(engine::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

void LoopTweenAnimation::DOPlay() {
    // A tween killed by its target's end (or never made) is made afresh.
    if (!IsZero(Offset)) {
        // A live tween is resumed, not rebuilt, because the target is taken from the current
        // localPosition: rebuilt at y 0.05 of a 0 to 0.1 swing, it would aim at 0.15.
        if (MoveTween.IsActive()) MoveTween.Play();
        else {
            engine::Transform& t = transform();
            MoveTween = engine::DOLocalMove(t, t.localPosition + Offset, Duration)
                            .SetEase(Ease)
                            .SetDelay(Delay)
                            .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (!IsZero(Rotation)) {
        if (TurnTween.IsActive()) TurnTween.Play();
        else
            TurnTween = engine::DOLocalRotate(transform(), Rotation, Duration)
                            .SetEase(Ease)
                            .SetDelay(Delay)
                            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void LoopTweenAnimation::DOPause() {
    MoveTween.Pause();
    TurnTween.Pause();
}

void LoopTweenAnimation::OnDestroy() {
    MoveTween.Kill();
    TurnTween.Kill();
}

}  // namespace Tolvar
