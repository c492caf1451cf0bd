/*
 * Writes an earned amount into a label and plays a pop, rise and fade on it. Both BeginPlay
 * overloads set the text first and then share Animate, which still runs when there is no label so
 * that the pool object gets its lifetime. Each phase of the motion is a fraction of the same
 * duration.
 */
#include "game/interface/ui_add_item_vfx.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/text.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "framework/pool/pool_object.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"

namespace Tolvar {

void UIAddItemVFX::BeginPlay(const ZarnPlugin::Item& I) {
    if (engine::Text* label = AmountLabel.Get()) {
        // An amount of the TIME resource is formatted as a duration; other items show the plain
        // number.
        label->text = I.UID == Constants::ResUIDs::TIME ? ExtensionMethods::GetRemainedTime(static_cast<float>(I.Amount))
                                                        : std::to_string(I.Amount);
    }
    Animate();
}

void UIAddItemVFX::BeginPlay(const ZarnPlugin::BigNum& BN) {
    if (engine::Text* label = AmountLabel.Get()) label->text = ExtensionMethods::GetBigNumWithPrefix(BN.Amount.get_str());
    Animate();
}

void UIAddItemVFX::Animate() {
    const float T = DOAnimTime;
    if (ZarnPlugin::PoolObject* pooled = PoolOComp.Get()) pooled->SetLifetime(T);
    engine::Text* label = AmountLabel.Get();
    if (!label) return;
    engine::Transform& at = label->transform();
    // A reused label starts clean.
    engine::DOTween::Kill(&at);
    // The move and punch belong to the transform and the fade to the text, so both targets need
    // their own Kill.
    engine::DOTween::Kill(label);
    at.localPosition = engine::Vector3::zero();
    at.localScale = engine::Vector3::one();
    label->color = engine::Color::white();
    engine::DOPunchScale(at, PunchScale, 0.3f * T, 1, 1);
    const engine::Ref<engine::Text> handle(label);
    // With the defaults the label rises to y = 40 in the first second, then to 5 * 40 = 200 while
    // fading in the second.
    const engine::Vector3 further = 5.f * LocalMove;
    // The callback runs later, so it holds a Ref and checks it again rather than keeping a raw
    // pointer.
    engine::DOLocalMove(at, LocalMove, 0.5f * T).OnComplete([handle, further, T] {
        engine::Text* text = handle.Get();
        if (!text) return;
        engine::DOLocalMove(text->transform(), further, 0.5f * T);
        engine::DOFade(*text, 0, 0.5f * T);
    });
}

}  // namespace Tolvar
