/*
 * Raises its event on each level update, even when the level stays the same.
 */
#include "game/board/bomb.h"

#include "game/board/same_level_search.h"

namespace Tolvar {

void Bomb::UpdateLevel(std::int32_t NewLevel) {
    Lvl = NewLevel;
    EventOnBombUpdate.Raise(this);
}

Bomb* Bomb::GetNearestMergableBomb() const { return GetNearestSameLevel(*this, Env.Get()); }

}  // namespace Tolvar
