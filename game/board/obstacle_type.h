#pragma once
// Kinds of obstacle. The obstacle class re-exports this as Obstacle::EType, so rewards and
// configuration can name a kind without pulling the board object in.

#include <cstdint>

namespace Tolvar {

enum class EObstacleType : std::int32_t { SOFT = 0, HARD = 1, ELIXIR = 2, BOX = 3, EGG = 4, TIME = 5 };

}  // namespace Tolvar
