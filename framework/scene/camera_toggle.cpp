/*
 * Decides once, in Start, from the camera found in Awake; an object without a camera is switched
 * off too.
 */
#include "framework/scene/camera_toggle.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"

namespace ZarnPlugin {

void CameraToggle::Awake() { CamComp = GetComponent<engine::Camera>(); }

void CameraToggle::Start() {
    const engine::Camera* cam = CamComp.Get();
    gameObject().SetActive(cam && cam == engine::Camera::main());
}

}  // namespace ZarnPlugin
