/*
 * Copies the camera's view direction and up vector rather than aiming at its position, so objects
 * across the screen stay parallel.
 */
#include "framework/scene/face_to_camera.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"

namespace ZarnPlugin {

void FaceToCamera::OnEnable() { FaceToMe = engine::Camera::main(); }

void FaceToCamera::LateUpdate() {
    const engine::Camera* cam = FaceToMe.Get();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace ZarnPlugin
