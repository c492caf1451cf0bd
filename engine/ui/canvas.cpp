/*
 * Fits screen-space canvases to the window and converts points between screen and world. A canvas
 * enters a shared registry in Awake and leaves it in OnDestroy; the layout looks for its roots
 * there. UpdateTransform passes only root screen-space canvases on to FollowScreen, which takes
 * its scale from scaleFactor and its position from the screen or from eventCamera. A camera canvas
 * that finds no camera is treated as an overlay.
 */
#include "engine/ui/canvas.h"

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ComponentRegistry<Canvas>& Canvas::Registry() {
    static ComponentRegistry<Canvas> canvases;
    return canvases;
}

void Canvas::Awake() { Registry().Add(this); }
void Canvas::OnDestroy() { Registry().Remove(this); }
std::vector<Canvas*> Canvas::AwakeCanvases() { return Registry().Live(); }

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const float reference = referenceResolution.y;
    // The height alone sets the scale: a 1080 x 1920 window over a reference height of 960 gives
    // 2, and the canvas is then 540 x 960 units. A reference of zero or less falls back to 1.
    return reference > 0 ? static_cast<float>(Screen::height()) / reference : 1.f;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* go = gameObject().parent(); go; go = go->parent())
        if (go->GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

int Canvas::LayerRank() const {
    switch (renderMode) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return eventCamera() ? 1 : 2;  // without a camera it acts as an overlay
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

void Canvas::UpdateTransform() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    FollowScreen();
}

bool Canvas::HolderMoved() {
    const Transform* p = transform().parent();
    if (!p) return false;
    // Three points fix the holder's whole placement in the plane the canvas lies in.
    const std::array<Vector3, 3> frame{p->TransformPoint({0, 0, 0}), p->TransformPoint({1, 0, 0}), p->TransformPoint({0, 1, 0})};
    // The first ask under a parent reports a move, since there is no earlier frame to compare
    // with. The frame is then stored, so asking again without a move gives false.
    const bool moved = !holderFrameKnown || !(frame[0] == holderFrame[0] && frame[1] == holderFrame[1] && frame[2] == holderFrame[2]);
    holderFrame = frame;
    holderFrameKnown = true;
    return moved;
}

void Canvas::FollowScreen() {
    if (renderMode == RenderMode::WorldSpace) return;
    auto* rt = AsRect(gameObject());
    if (!rt) return;
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Written only when it differs: a screen that stood still moves nothing.
    const auto set = [](auto& field, const auto& value) {
        if (!(field == value)) field = value;
    };
    set(rt->anchorMin, Vector2{0, 0});
    set(rt->anchorMax, Vector2{0, 0});
    set(rt->pivot, Vector2{0.5f, 0.5f});
    set(rt->sizeDelta, Vector2{w / s, h / s});
    set(rt->localRotation, Quaternion::identity());

    Vector3 worldPos{w * 0.5f, h * 0.5f, 0};
    float worldScale = s;
    if (const Camera* cam = eventCamera()) {
        // In front of the camera, one canvas unit worth s screen pixels of the board.
        const Vector3 c = cam->transform().position();
        worldPos = {c.x, c.y, c.z + planeDistance};
        worldScale = s * cam->WorldPerPixel();
    }
    const Transform* p = rt->parent();
    // The target is a world placement, so the parent's own is taken out of it: under a parent
    // scaled by 2, a world scale of 1 is written as 0.5.
    const Vector3 local = p ? p->InverseTransformPoint(worldPos) : worldPos;
    const Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // A parent flattened to zero on an axis yields scale 0 there instead of an infinite one.
    const auto inv = [](float v) { return v != 0.f ? 1.f / v : 0.f; };
    set(rt->localScale, Vector3{worldScale * inv(ps.x), worldScale * inv(ps.y), worldScale * inv(ps.z)});
    rt->PlaceLocal(local);
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (const Camera* cam = LayerRank() == 2 ? nullptr : eventCamera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen, float worldZ) const {
    if (const Camera* cam = LayerRank() == 2 ? nullptr : eventCamera()) {
        Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The depth is the caller's choice and replaces the camera's.
        p.z = worldZ;
        return p;
    }
    return {screen.x, screen.y, worldZ};
}

}  // namespace engine
