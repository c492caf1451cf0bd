#pragma once
// What lies under a screen point, topmost first: interface graphics (canvases from the top,
// then the graphics drawn last first; only raycast targets that no canvas group or mask turns
// away), then board colliders through the main camera (nearest the camera first, then the
// higher sorting order of a SpriteRenderer on the same object, then the later made).

#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class Raycaster {
public:
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    [[nodiscard]] static std::vector<RaycastResult> RaycastUI(Vector2 screen);
    [[nodiscard]] static std::vector<RaycastResult> RaycastWorld(Vector2 screen);
    // The board point (z = 0) under a screen point, through Camera::main(); zero without a camera.
    [[nodiscard]] static Vector3 BoardPoint(Vector2 screen);
};

}  // namespace engine
