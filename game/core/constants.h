#pragma once
// The game's fixed names and values, one nested namespace per group.

#include "engine/core/math.h"

namespace Tolvar::Constants {

namespace GridRelated {
// The cell every grid operation answers with when it has no valid cell to give.
inline constexpr engine::Vector2Int NonValidPos{-1, -1};
}  // namespace GridRelated

}  // namespace Tolvar::Constants
