/*
 * Turns pointer presses into rotation of HeroVisual. OnPointerDown decides whether the press
 * counts and records where it began; from then on Update runs HoldCheck, which derives DeltaPos
 * from the pointer's movement, and applies its x as a turn about RotationAxis. After release the
 * last DeltaPos fades out, and bRaycastHit stays set so that the fading spin still reaches the
 * model.
 */
#include "framework/scene/drag_rotate_tag.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/raycaster.h"
#include "engine/time/time.h"

namespace ZarnPlugin {

namespace {
constexpr float CoastFactor = 0.9f;
constexpr float FastRotationWindow = 2;  // seconds since the last rotation
constexpr float PointDepth = 10;

float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude(); }
}  // namespace

void DragRotateTag::Awake() { Cam = engine::Camera::main(); }

void DragRotateTag::SetHeroVisual(engine::GameObject* Visual) {
    HeroVisual = Visual;
    if (!Cam) Cam = engine::Camera::main();
}

engine::Vector3 DragRotateTag::UpdatePos(engine::Vector2 Screen) const {
    const engine::Camera* cam = Cam.Get();
    if (!cam) return {};
    engine::Vector3 world = cam->ScreenToWorldPoint({Screen.x, Screen.y, PointDepth});
    world.z = 0;
    return world;
}

bool DragRotateTag::HitsHeroVisual(engine::Vector2 Screen) const {
    const engine::GameObject* hero = HeroVisual.Get();
    if (!hero) return false;
    for (const engine::RaycastResult& hit : engine::Raycaster::RaycastWorld(Screen)) {
        const engine::GameObject* object = hit.gameObject.Get();
        if (object && (object == hero || object->transform().IsChildOf(&hero->transform()))) return true;
    }
    return false;
}

void DragRotateTag::OnPointerDown(engine::PointerEventData& eventData) {
    const bool bHit = bUseCanvasRaycater || HitsHeroVisual(eventData.position);
    bRaycastHit = bHit;
    if (!bHit) return;
    bPointerDown = true;
    bFirstHoldFrame = true;
    PrevMousePos = {};
    DeltaPos = {};
    ClickPos = UpdatePos(eventData.position);
}

void DragRotateTag::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // bMoved still describes this press here; HoldCheck clears it on the next frame without a
    // press.
    if (!bMoved && bPointerDown && OnPointerUpEvent) OnPointerUpEvent();
    bPointerDown = false;
}

void DragRotateTag::HoldCheck() {
    if (!bPointerDown) {
        bMoved = false;
        DeltaPos.x *= CoastFactor;
        return;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector3 current = UpdatePos({mouse.x, mouse.y});
    if (bFirstHoldFrame) {
        // There is no earlier position yet; measuring from the zeroed PrevMousePos would make the
        // model jump.
        PrevMousePos = current;
        bFirstHoldFrame = false;
    } else {
        // With a RotationSpeed of 10, a fall of 0.3 in world x gives 10 * 0.3 / 3, so DeltaPos.x
        // becomes 1.
        DeltaPos = RotationSpeed * (PrevMousePos - current) * (1.f / 3.f);
        PrevMousePos = current;
    }
    if (bMoved) return;
    const float d = SqrDistance(ClickPos, current);
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - LastRotationTime <= FastRotationWindow) {
        // Held frames up to and including the one that passes the drag threshold add their squared
        // distance from the press point; more than 2 seconds after the last drag began, the sum is
        // emptied instead.
        CummulativeDeltaPosX += d;
        if (CummulativeDeltaPosX >= FastRotationThreshold) {
            EventOnFastRotation.Raise();
            CummulativeDeltaPosX = 0;
        }
    } else {
        CummulativeDeltaPosX = 0;
    }
    bMoved = CheckDragTreshold(d);
    // Until the threshold is passed, jitter must not turn the model, so a tap leaves it still.
    if (bMoved) LastRotationTime = now;
    else DeltaPos = {};
}

void DragRotateTag::Update() {
    HoldCheck();
    engine::GameObject* hero = HeroVisual.Get();
    // A spin faded to 1e-6 or less is cut to zero, as is one interrupted by a press that missed
    // the model.
    if (bRaycastHit && hero && std::fabs(DeltaPos.x) > 1e-6f) hero->transform().Rotate(RotationAxis * DeltaPos.x);
    else DeltaPos = {};
}

}  // namespace ZarnPlugin
