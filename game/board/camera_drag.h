#pragma once
// CameraDrag: scrolls the board up and down when the player drags empty space, with a glide
// after release, kept between the board's ends. It takes the pointer events nothing else on
// the board takes (the input's background handler) while it is enabled.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace Tolvar {

class CameraDrag final : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerMoveHandler {
public:
    engine::Ref<engine::Camera> MainCam;     // turns screen positions into viewport ones
    engine::Ref<engine::VirtualCamera> Cam;  // the camera that is moved; its lens gives the size
    float DragThreshold = 0;                 // slowest drag speed that still moves the camera
    float DragSensitivity = 1;
    float DeltaDragDump = 0.1f;  // share of the drag speed lost per second after release
    bool bDrag = false;
    // Last vertical pointer movement in viewport units, previous minus current: a finger
    // moving down gives a positive speed.
    float DeltaDrag = 0;
    engine::Vector3 PrevDragPos;
    engine::Vector2 MinMaxY;  // lowest (x) and highest (y) camera height

    // Once the level's objects are placed. ForgeYPos is the forge's world y (0 without a forge).
    void Init(engine::Vector2Int GridSize, float ForgeYPos);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerMove(engine::PointerEventData& eventData) override;
    // What a pointer move does, from the polled pointer position.
    void UpdateDeltaDrag();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EndDrag();
    void DragTo(engine::Vector2 screen);
    [[nodiscard]] engine::Vector3 ToViewport(engine::Vector2 screen) const;
    void MoveCameraTo(float y);
};

}  // namespace Tolvar
