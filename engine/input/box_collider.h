#pragma once
// BoxCollider: what a pointer on the board can hit. The box is centred at `center` in the
// object's local space and `size` big before the object's scale; the camera's ray runs along z.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    // The face seen by the camera, in world x, y (bottom-left, top-left, top-right, bottom-right).
    [[nodiscard]] std::array<Vector2, 4> WorldFace() const;
    // The z of the face nearest the camera (smaller z is nearer).
    [[nodiscard]] float FrontZ() const;
    [[nodiscard]] float BackZ() const;
    [[nodiscard]] bool ContainsBoardPoint(Vector2 world) const;
};

}  // namespace engine
