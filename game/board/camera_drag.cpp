#include "game/board/camera_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace Tolvar {

void CameraDrag::Init(engine::Vector2Int GridSize, float ForgeYPos) {
    if (!Cam) return;
    engine::Transform& t = Cam->transform();
    const float size = Cam->OrthographicSize;
    const engine::Vector3 start = t.position();
    const float h = start.y;

    const float d = std::nearbyint(static_cast<float>(GridSize.y) - 2.f * size);  // halves to even
    if (std::isfinite(d) && d > 0) {
        const float e = (d + 3.f) * 0.5f;
        MinMaxY = {h - e, h + e};
    } else {
        MinMaxY = {h, h};  // the whole board fits: nothing to scroll
    }

    // The pitch only counts for a tilted camera; looking straight down it adds nothing. The
    // start heights were tuned with 3.14, not pi.
    const float p = t.localEulerAngles().x;
    MoveCameraTo(ForgeYPos - std::tan(p / 180.f * 3.14f) * start.z + 0.75f * size);
}

void CameraDrag::OnEnable() { engine::Input::SetBackgroundHandler(this); }

void CameraDrag::OnDisable() {
    if (engine::Input::BackgroundHandler() == this) engine::Input::SetBackgroundHandler(nullptr);
}

void CameraDrag::Update() {
    if (!Cam || !(std::fabs(DeltaDrag) > DragThreshold)) return;
    const float dt = engine::Time::deltaTime();
    MoveCameraTo(Cam->transform().position().y + DeltaDrag * DragSensitivity * dt);
    // A long hitch frame stops the glide instead of throwing it backwards.
    if (!bDrag) DeltaDrag *= std::max(0.f, 1.f - DeltaDragDump * dt);
}

void CameraDrag::OnPointerDown(engine::PointerEventData& eventData) {
    if (!MainCam) return;
    PrevDragPos = ToViewport(eventData.position);
    bDrag = true;
}

void CameraDrag::OnPointerExit(engine::PointerEventData& /*eventData*/) { EndDrag(); }
void CameraDrag::OnPointerUp(engine::PointerEventData& /*eventData*/) { EndDrag(); }

void CameraDrag::OnPointerMove(engine::PointerEventData& eventData) { DragTo(eventData.position); }
void CameraDrag::UpdateDeltaDrag() { DragTo(engine::Input::mousePosition().xy()); }

// The speed stays as it was, so the camera glides on.
void CameraDrag::EndDrag() {
    bDrag = false;
    PrevDragPos = engine::Vector3::zero();
}

void CameraDrag::DragTo(engine::Vector2 screen) {
    if (!bDrag || !MainCam) return;
    const engine::Vector3 now = ToViewport(screen);
    DeltaDrag = PrevDragPos.y - now.y;
    PrevDragPos = now;
}

engine::Vector3 CameraDrag::ToViewport(engine::Vector2 screen) const {
    return MainCam->ScreenToViewportPoint({screen.x, screen.y, 0});
}

void CameraDrag::MoveCameraTo(float y) {
    if (!std::isfinite(y)) return;
    engine::Transform& t = Cam->transform();
    engine::Vector3 p = t.position();
    p.y = engine::Mathf::Clamp(y, MinMaxY.x, MinMaxY.y);
    t.SetPosition(p);
}

}  // namespace Tolvar
