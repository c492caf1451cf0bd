/*
 * Passes each state change of a unit on to the soldier's animator and gives its effect a start
 * delay taken from Index.
 */
#include "game/board/human_war_unit.h"

#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "game/board/ps_delay_component.h"
#include "game/board/unit.h"

namespace Brasko {

void HumanWarUnit::BeginPlay(Tolvar::Unit* U) {
    // Hashed before the base call, so a state change handled during it would already find the key.
    AnimStateKey = engine::Animator::StringToHash("State");
    WarUnit::BeginPlay(U);
}

void HumanWarUnit::MyUnit_EventOnStateChange(Tolvar::Unit* U) {
    if (!engine::IsAlive(U)) return;
    ToggleVFX(IsWorking(U));
    if (engine::Animator* animator = AnimatorComp.Get())
        animator->SetInteger(AnimStateKey, static_cast<int>(U->CurrentState));
    if (engine::GameObject* effect = VFXGO.Get())
        if (auto* delay = effect->GetComponent<PSDelayComponent>()) delay->SetDelay(Index);
}

}  // namespace Brasko
