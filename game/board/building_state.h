#pragma once
// The states of a building, as saved map records name them. Building will carry this as its EState.

namespace Tolvar {

enum class EBuildingState : int { NONE = 0, LOCKED = 1, UNLOCKED = 2, PRODUCTION = 3, READY_TO_CLAIM = 4 };

}  // namespace Tolvar
