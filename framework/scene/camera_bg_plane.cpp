/*
 * Sizes a quad from the camera's settings once, on Awake, and hangs it as a child just inside the
 * far plane, so it follows the camera's movement but not later changes to its field of view or
 * aspect.
 */
#include "framework/scene/camera_bg_plane.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/render/mesh.h"

namespace ZarnPlugin {

namespace {
constexpr float DegToRad = 0.017453292f;
}

void CameraBGPlane::Awake() { InitBackground(); }

void CameraBGPlane::InitBackground() {
    const auto* cam = GetComponent<engine::Camera>();
    if (!cam) {
        engine::Debug::LogError("[ERROR] CameraGradientBackground must be attached to the Camera!", &gameObject());
        return;
    }
    const float aspect = cam->aspect();
    float w = 0;
    float h = 0;
    if (bOrtho) {
        w = cam->orthographicSize;
        h = aspect > 0 ? cam->orthographicSize / aspect : 0;
    } else {
        // Half the view height at distance farClipPlane - 1, where an unscaled quad ends up: the
        // object sits at farClipPlane - 2 and its vertices at z = 1. A 60 degree view with a far
        // plane of 101 gives 100 * tan(30 degrees), about 57.7.
        h = (cam->farClipPlane - 1) * std::tan(cam->fieldOfView * DegToRad / 2);
        w = h * aspect;
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-w, h, 1}, {w, h, 1}, {-w, -h, 1}, {w, -h, 1}};
    mesh->colors = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    mesh->uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    mesh->triangles = {0, 1, 2, 1, 3, 2};

    auto* plane = engine::GameObject::Create("Gradient Plane");
    plane->layer = 0;
    plane->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    // A copy, so that SetVector leaves the shared BGPlaneMat unchanged.
    auto material = BGPlaneMat ? std::make_shared<engine::Material>(*BGPlaneMat) : std::make_shared<engine::Material>();
    material->SetVector("_SecondTextureUV", {aspect * 2.8f, 2, 0, 0});
    plane->AddComponent<engine::MeshRenderer>()->material = std::move(material);
    plane->transform().SetParent(&transform(), false);
    plane->transform().localPosition = {0, 0, cam->farClipPlane - 2};
    if (Scale > 0) plane->transform().localScale = {Scale, Scale, Scale};
}

}  // namespace ZarnPlugin
