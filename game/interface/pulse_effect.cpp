/*
 * Runs an endless scale tween while the marker is out of the pool; it never completes by itself,
 * so PoolEndPlay has to kill it.
 */
#include "game/interface/pulse_effect.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace Tolvar {

void PulseEffect::PoolBeginPlay() {
    engine::SpriteRenderer* look = Look.Get();
    if (!look) return;
    engine::Transform& t = look->transform();
    engine::DOTween::Kill(&t);
    // A reused marker starts from rest.
    t.localScale = {1, 1, 1};
    // Yoyo plays every second loop backwards, so the scale swings from 1 to EndScale and back
    // without a jump.
    engine::DOScale(t, EndScale, Period).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void PulseEffect::PoolEndPlay() {
    if (engine::SpriteRenderer* look = Look.Get()) engine::DOTween::Kill(&look->transform());
}

}  // namespace Tolvar
