#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Tolvar {

// Gone or back in the pool: no query answers with it.
inline bool OnBoard(const engine::Component* C) { return engine::IsAlive(C) && C->gameObject().activeInHierarchy(); }

}  // namespace Tolvar
