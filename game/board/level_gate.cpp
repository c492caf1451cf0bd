/*
 * Plays the opening of a level gate and forwards its next button. BeginPlay either sets up the
 * closed figure or, for a gate that starts in another state, runs the opening at once; SwitchState
 * runs it when the gate leaves LOCKED. Both ways meet in OnGAtesUnlocked.
 */
#include "game/board/level_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/animator.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/building_controller.h"
#include "game/board/building_widget.h"
#include "game/core/constants.h"

namespace Tolvar {

namespace {

constexpr char StateParameter[] = "State";
constexpr int LockedState = 0;
constexpr int OpenState = 1;

}  // namespace

void LevelGate::BeginPlay() {
    Building::BeginPlay();
    if (CurrentState != EState::LOCKED) {
        OnGAtesUnlocked();
        return;
    }
    if (engine::Animator* figure = Anim.Get()) {
        figure->transform().localPosition = LockedDragonPos;
        figure->SetInteger(StateParameter, LockedState);
    }
}

bool LevelGate::SwitchState(EState NewState) {
    const bool bSwitched = Building::SwitchState(NewState);
    // PrevState is read after the base switch has succeeded, so later changes, such as UNLOCKED to
    // PRODUCTION, do not repeat the opening.
    if (bSwitched && PrevState == EState::LOCKED) OnGAtesUnlocked();
    return bSwitched;
}

void LevelGate::OnGAtesUnlocked() {
    // Figure and cage parts are optional: a gate without them still uncovers its cell and tells
    // its widget.
    if (engine::Animator* figure = Anim.Get()) {
        figure->SetInteger(StateParameter, OpenState);
        engine::DOLocalMove(figure->transform(), UnlockedDragonPos, DoMoveTime);
    }
    if (CageMesh) CageMesh->SetActive(false);
    ZarnPlugin::TheObjectPool::Get(Constants::VFX::LevelGateUnlock, transform().position(),
                                   engine::Quaternion::identity(), true);
    if (CageMeshUnlocked) CageMeshUnlocked->SetActive(true);
    RemoveCoveringObstacle();
    if (!UI) return;
    // The widget is held by its general type, so the cast finds out whether it also takes gate
    // calls; any other widget is logged.
    if (auto* widget = dynamic_cast<ILevelGateWidget*>(UI.Get())) widget->OnGatesUnlocked();
    else engine::Debug::LogError("Unable to CAst UI to UIMine!", &gameObject());
}

void LevelGate::OnNextClick() {
    // The completion pop-up leads on to the end of the level when every mine is active.
    if (const FBuildingHooks* hooks = GetHooks(); hooks && hooks->ShowNextMinePanel) hooks->ShowNextMinePanel();
}

}  // namespace Tolvar
