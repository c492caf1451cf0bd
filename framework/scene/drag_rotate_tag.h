#pragma once
// DragRotateTag: lets the player spin a shown model by dragging across it. A tap (a press that
// did not move) calls OnPointerUpEvent; a spin that coasts out slows by a tenth a frame; many
// quick drags in a row raise EventOnFastRotation.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace ZarnPlugin {

class DragRotateTag : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float ROTATE_THRESHOLD = 1;

    engine::Event<> EventOnFastRotation;
    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::GameObject> HeroVisual;
    engine::Vector3 RotationAxis = engine::Vector3::up();
    bool bUseCanvasRaycater = false;
    engine::Vector3 PrevMousePos;
    engine::Vector3 DeltaPos;
    engine::Vector3 ClickPos;
    bool bRaycastHit = false;
    bool bMoved = false;
    bool bPointerDown = false;
    float RotationSpeed = 10;
    std::function<void()> OnPointerUpEvent;
    float CummulativeDeltaPosX = 0;
    float LastRotationTime = 0;
    float FastRotationThreshold = 3500;

    void Awake() override;
    void SetHeroVisual(engine::GameObject* Visual);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;

    [[nodiscard]] bool CheckDragTreshold(float Distance) const { return Distance > ROTATE_THRESHOLD; }
    // The pointer's world point at depth 10 in front of the camera, on the plane z = 0.
    [[nodiscard]] engine::Vector3 UpdatePos(engine::Vector2 Screen) const;

private:
    [[nodiscard]] bool HitsHeroVisual(engine::Vector2 Screen) const;
    void HoldCheck();

    bool bFirstHoldFrame = false;
};

}  // namespace ZarnPlugin
