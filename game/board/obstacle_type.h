#pragma once
// The kinds of obstacle, as saved map records name them. Obstacle will carry this as its EType.

namespace Tolvar {

enum class EObstacleType : int { SOFT = 0, HARD = 1, ELIXIR = 2, BOX = 3, EGG = 4, TIME = 5 };

}  // namespace Tolvar
