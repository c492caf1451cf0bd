#pragma once
// CamerasControl: fits the board's width to the screen and runs the camera's part of the level's
// end. The level's game mode is not a camera's concern: it wires itself to the events below.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Tolvar {

class AnimationEvents;

class CamerasControl final : public engine::Component {
public:
    engine::Ref<engine::GameObject> SkyCylinderGO;  // backdrop of the final flight
    engine::Ref<engine::Transform> VCamParent;      // parent of the final camera
    engine::Ref<engine::Animator> Animator;         // plays the final flight once enabled
    engine::Ref<engine::VirtualCamera> FinalVCam;
    engine::Ref<engine::VirtualCamera> OrdinaryVCam;  // the playing camera, moved by CameraDrag
    engine::Ref<Tolvar::AnimationEvents> AnimationEvents;  // the flight's end
    float PreferredWidth = 8;  // world units across the screen
    engine::Ref<engine::Camera> Cam;  // the rendering camera, for its aspect

    // The game mode pays the level's completion reward here (CollectCompletionReward).
    engine::Event<> EventOnCollectCompletionReward;
    // The game mode shows (true) or hides (false) its HUD.
    engine::Event<bool> EventOnToggleUI;
    // The game mode has the units, obstacles and buildings play their level-complete looks.
    engine::Event<> EventOnLevelCompleteAnimation;

    // The level-complete camera step. The reward is paid by the first call of a level only.
    void OnAnimationComplete();
    // The final camera flight; LevelGate is the level gate's transform, or null without one.
    void SetInMotion(const engine::Transform* LevelGate);

    [[nodiscard]] bool IsCompletionPaid() const noexcept { return bCompletionPaid; }

    void Start() override;
    void OnDestroy() override;

private:
    void ToggleSubscriptionToFlightEnd(bool on);

    bool bCompletionPaid = false;
};

}  // namespace Tolvar
