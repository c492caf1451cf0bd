#include "game/interface/board_effect.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace Tolvar {

void BoardEffect::OnEnable() {
    // A pooled effect starts from rest every time it is shown.
    transform().localScale = engine::Vector3::one();
    engine::SpriteRenderer* sprite = Sprite.Get();
    if (sprite) sprite->color.a = 1;
    if (bPulse) {
        engine::DOScale(transform(), EndScale, Duration).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    engine::DOScale(transform(), EndScale, Duration).SetEase(engine::Ease::OutQuad);
    if (!sprite) return;
    engine::DOTween::To([s = Sprite] { return s ? s->color.a : 0.f; },
                        [s = Sprite](float a) {
                            if (s) s->color.a = a;
                        },
                        0.f, Duration)
        .SetTarget(sprite);
}

void BoardEffect::OnDisable() {
    engine::DOKill(transform());
    if (engine::SpriteRenderer* sprite = Sprite.Get()) engine::DOKill(*sprite);
}

}  // namespace Tolvar
