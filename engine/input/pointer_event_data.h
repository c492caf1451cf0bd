#pragma once
// What a pointer handler is told: where the pointer is on the screen and on the board, where it
// was pressed, and which objects took the press, the drag and the hover.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// The first thing under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    bool isUI = false;             // an interface graphic (else a world collider or the background)
    Vector3 worldPosition;         // the board point (z = 0) under the pointer
    Vector2 screenPosition;
    [[nodiscard]] bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the current press began
    Vector3 worldPosition;  // the board point under the pointer, through Camera::main()
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;     // presses in quick succession on the same object
    float clickTime = 0;    // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object hovered
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    [[nodiscard]] bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    [[nodiscard]] bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace engine
