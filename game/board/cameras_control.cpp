/*
 * Fits the playing camera to the screen at start and runs the camera's part of a level's end.
 * SetInMotion raises the final camera and enables the animator; the animation's end comes back
 * through AnimationEvents to OnAnimationComplete, which gives the playing camera the higher
 * priority again and raises the reward event once.
 */
#include "game/board/cameras_control.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/animator.h"
#include "game/board/animation_events.h"

namespace Tolvar {

void CamerasControl::Start() {
    if (OrdinaryVCam && Cam) {
        // Orthographic size is half the visible height: a width of 8 at aspect 0.5 gives 8 / (2 *
        // 0.5) = 8.
        const float size = PreferredWidth / (2.f * Cam->aspect());
        // An aspect of 0 would give infinity; the camera then keeps the size it had.
        if (std::isfinite(size) && size > 0) OrdinaryVCam->OrthographicSize = size;
    }
    ToggleSubscriptionToFlightEnd(true);
}

void CamerasControl::OnDestroy() { ToggleSubscriptionToFlightEnd(false); }

void CamerasControl::ToggleSubscriptionToFlightEnd(bool on) {
    if (!AnimationEvents) return;
    auto& flightEnd = AnimationEvents->OnAnimationCompleteEvent;
    if (on) flightEnd.Add<&CamerasControl::OnAnimationComplete>(this);
    else flightEnd.Remove<&CamerasControl::OnAnimationComplete>(this);
}

void CamerasControl::OnAnimationComplete() {
    // Both the game mode and the flight's end can get here; a level pays its completion once.
    if (bCompletionPaid) return;
    bCompletionPaid = true;

    // Must stay above the 15 that SetInMotion gives the final camera.
    if (OrdinaryVCam) OrdinaryVCam->Priority = 20;
    EventOnCollectCompletionReward.Raise();
    ToggleSubscriptionToFlightEnd(false);
    EventOnToggleUI.Raise(true);
}

void CamerasControl::SetInMotion(const engine::Transform* LevelGate) {
    if (SkyCylinderGO) SkyCylinderGO->SetActive(true);
    if (LevelGate && VCamParent) VCamParent->SetPosition({0, LevelGate->position().y - 5.f, 0});
    if (FinalVCam) {
        FinalVCam->gameObject().SetActive(true);
        FinalVCam->Priority = 15;
    }
    if (Animator) Animator->SetEnabled(true);
    EventOnToggleUI.Raise(false);
    EventOnLevelCompleteAnimation.Raise();
}

}  // namespace Tolvar
