#pragma once
// Input: the pointer as the game sees it. The window layer (or a test) reports pointer
// changes in screen pixels, bottom-left origin; they are queued and delivered in order in the
// frame's input stage, where pointer events reach the objects under the pointer (see
// pointer_input_module.h). The game may also poll the button state and the position.

#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
struct PointerEventData;

class Input {
public:
    // ---- Reported by the window layer; button 0 is the left button (or a finger). ----
    static void PointerDown(Vector2 screen, int button = 0);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen, int button = 0);
    static void Scroll(Vector2 wheelSteps);  // y > 0: the wheel turned away from the player

    // ---- Polled by the game, as of the last input stage. ----
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);  // pressed during this frame
    [[nodiscard]] static bool GetMouseButtonUp(int button);    // released during this frame
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static int touchCount();  // 1 while the pointer is held
    // The object under the pointer (interface, collider or the background handler), or null.
    [[nodiscard]] static GameObject* PointerOver();
    [[nodiscard]] static bool IsPointerOverUI();
    [[nodiscard]] static const PointerEventData& CurrentPointer();

    // Receives the pointer events when nothing else is hit (the board's camera drag).
    static void SetBackgroundHandler(Component* handler);
    [[nodiscard]] static Component* BackgroundHandler();

    // Pixels the pointer must travel from the press before a drag begins.
    [[nodiscard]] static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // ---- The frame: Install hooks the input stage (layout, then the queued pointer events). ----
    static void Install();
    static void ProcessFrame();
    static void ResetForTests();  // forget the pointer, the queue and the handler; install again
};

}  // namespace engine
