/*
 * Restarts a burst's tweens whenever the pool hands the object out, and kills them when it goes
 * back so that none keeps driving an idle object.
 */
#include "game/interface/board_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

namespace Tolvar {

void BoardEffect::PoolBeginPlay() {
    engine::SpriteRenderer* look = Look.Get();
    if (!look) return;
    engine::Transform& t = look->transform();
    engine::DOTween::Kill(&t);
    // The fade is keyed to the renderer, not to its transform, so it needs a kill of its own.
    engine::DOTween::Kill(look);
    // A reused effect starts from rest, whatever its last burst left behind.
    t.localPosition = {0, 0, 0};
    t.localScale = {StartScale, StartScale, StartScale};
    look->color.a = 1;
    engine::DOLocalMoveY(t, Rise, Duration).SetEase(engine::Ease::OutQuad);
    engine::DOScale(t, 1.f, Duration * 0.4f).SetEase(engine::Ease::OutBack);
    // With the default 0.8 s the fade waits 0.4 s and then runs 0.4 s, ending together with the
    // rise.
    engine::DOFade(*look, 0.f, Duration * 0.5f).SetDelay(Duration * 0.5f);
}

void BoardEffect::PoolEndPlay() {
    if (engine::SpriteRenderer* look = Look.Get()) {
        engine::DOTween::Kill(&look->transform());
        engine::DOTween::Kill(look);
    }
}

}  // namespace Tolvar
