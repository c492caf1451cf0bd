#pragma once
// The pointer's state machine: hover (enter, exit, move), press, release, click, drag and
// scroll, sent to the objects the raycaster finds. One pointer (the mouse, or one finger).
//
// Rules worth knowing:
//  - The press goes to the first object up from the hit that takes pointer-down, else to the
//    first that takes clicks; the click is sent on release only when the release lands on that
//    same click target, and never once a drag has begun.
//  - The drag target is the first object up from the hit that takes drags; begin-drag is sent
//    once the pointer is dragThreshold pixels from the press, end-drag on release. When the
//    drag target is not the press target, the press target gets its pointer-up when the drag
//    begins.
//  - When nothing is hit, the background handler (if any) stands in for the hit object.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class PointerInputModule {
public:
    PointerEventData data;
    bool known = false;    // a position has been seen
    bool pressed = false;
    int pressedButton = 0;
    float dragThreshold = 10;  // screen pixels
    Ref<Component> background;
    std::vector<Ref<GameObject>> hovered;

    void Move(Vector2 screen);
    void Press(Vector2 screen, int button);
    void Release(Vector2 screen, int button);
    void Scroll(Vector2 delta);
    // What is under a still pointer may change (a panel opened): hover again without moving.
    void Refresh();

private:
    [[nodiscard]] RaycastResult Hit(Vector2 screen) const;
    void UpdatePosition(Vector2 screen);
    void HandleEnterExit(GameObject* newEnter);
    void ProcessDrag();
    void SetPress(GameObject* press);
};

}  // namespace engine
