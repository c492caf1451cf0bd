#pragma once
// Point-in-quad for rectangles that may be rotated; a flattened quad contains nothing.

#include <array>

#include "engine/core/math.h"

namespace engine {

[[nodiscard]] bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 p);

}  // namespace engine
