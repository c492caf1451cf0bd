/*
 * Shakes a vehicle's scale and turns its moving parts by its unit's state. OnAwake keeps the
 * resting scale, BeginPlay collects the turning children, and a state change restarts the shake.
 */
#include "game/board/tank_war_unit.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/scene/rotate.h"
#include "game/board/unit.h"

namespace Brasko {

void TankWarUnit::OnAwake() { InitialScale = transform().localScale; }

void TankWarUnit::BeginPlay(Tolvar::Unit* U) {
    WarUnit::BeginPlay(U);
    // Cleared so that a repeated BeginPlay does not list parts twice.
    Rotates.clear();
    for (ZarnPlugin::Rotate* part : GetComponentsInChildren<ZarnPlugin::Rotate>(true)) Rotates.emplace_back(part);
}

void TankWarUnit::RotateParts(bool bRotate) {
    for (const auto& part : Rotates)
        if (part) part->SetEnabled(bRotate);
}

void TankWarUnit::MyUnit_EventOnStateChange(Tolvar::Unit* U) {
    if (!engine::IsAlive(U)) return;
    const bool bWorking = IsWorking(U);
    ToggleVFX(bWorking);
    RotateParts(bWorking);
    // The shake loops endlessly, so the old one is killed and the scale restored first; otherwise
    // two shakes would overlap, the new one starting from a distorted scale.
    engine::DOTween::Kill(&transform());
    transform().localScale = InitialScale;
    const float period = bWorking ? ActionDuration : IdleDuration;
    const engine::Vector3 strength = bWorking ? ShakeActionScale : ShakeIdleScale;
    engine::DOShakeScale(transform(), period, strength, bWorking ? 10 : 1, bWorking ? 90.f : 10.f, true)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Brasko
